import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { Icon } from "./Icon";
import { ICON_NAMES, ICONS } from "./icons";

afterEach(cleanup);

const EXPECTED_NAMES =
  "mic micOff headphones headphonesOff hangUp speaker hash more close plus gear menu check chevronDown chevronRight chevronLeft ban search link userPlus sliders logOut gamepad volume volumeOff pencil trash userMinus logIn info warning bug refresh chevronUp grip lock history shield flag external clock eye whisper command play stop user users keyboard bell copy star teams app message crosshair coffee stream work night image panelRight zap target shuffle trophy calendar help poll repeat alarm crown winMinimize winMaximize winRestore winClose";

describe("ICONS", () => {
  it("holds the 76 names in their order", () => {
    expect(ICON_NAMES.join(" ")).toBe(EXPECTED_NAMES);
  });

  it("gives every name its own drawing", () => {
    const drawings = new Set(Object.values(ICONS).map((icon) => icon.d));
    expect(drawings.size).toBe(ICON_NAMES.length);
  });
});

describe("Icon", () => {
  it("renders a decorative stroked 20-unit svg", () => {
    const { container } = render(
      <Icon name="mic" size={20} className="extra" />,
    );
    const svg = container.querySelector("svg")!;
    expect(svg).toHaveClass("icon", "extra");
    for (const [name, value] of [
      ["width", "20"],
      ["height", "20"],
      ["viewBox", "0 0 20 20"],
      ["fill", "none"],
      ["stroke", "currentColor"],
      ["stroke-width", "1.6"],
      ["stroke-linecap", "round"],
      ["stroke-linejoin", "round"],
      ["aria-hidden", "true"],
      ["focusable", "false"],
    ]) {
      expect(svg).toHaveAttribute(name!, value);
    }
  });

  it.each([
    ["close", null, null],
    ["mic", "scale(0.8333333333333334)", "1.92"],
  ])("%s is drawn with transform %s", (name, transform, stroke) => {
    const { container } = render(<Icon name={name} />);
    const path = container.querySelector("path")!;
    expect(path.getAttribute("transform")).toBe(transform);
    expect(path.getAttribute("stroke-width")).toBe(stroke);
  });

  it.each(["noSuchIcon", "", "constructor", "__proto__"])(
    "an unknown name %j draws an empty box",
    (name) => {
      const { container } = render(<Icon name={name} size={24} />);
      const svg = container.querySelector("svg")!;
      expect(svg).toHaveAttribute("width", "24");
      expect(svg).toBeEmptyDOMElement();
    },
  );
});
