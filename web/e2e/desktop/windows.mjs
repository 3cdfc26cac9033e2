// The client's X windows as other programs see them: found by title, their
// place and size, their stacking order and their properties.
import { x } from "./xtools.mjs";

// The visible window of the client whose title matches the pattern.
export async function windowId(display, client, titlePattern) {
  const ids = await x(
    display,
    "xdotool",
    "search",
    "--all",
    "--onlyvisible",
    "--pid",
    String(client.process.pid),
    "--name",
    titlePattern,
  );
  return ids.split("\n")[0];
}

export async function windowBox(display, id) {
  const shell = await x(display, "xdotool", "getwindowgeometry", "--shell", id);
  const value = (key) =>
    Number(shell.match(new RegExp(`^${key}=(-?\\d+)`, "m"))[1]);
  return {
    x: value("X"),
    y: value("Y"),
    width: value("WIDTH"),
    height: value("HEIGHT"),
  };
}

// Top-level windows of the display, topmost first, as numbers.
export async function stackingOrder(display) {
  const tree = await x(display, "xwininfo", "-root", "-children");
  return [...tree.matchAll(/^\s+(0x[0-9a-f]+) /gm)].map((m) => Number(m[1]));
}

export const mainWindowTitle = "^pelk$";
