import { BreakableText } from "../controls/BreakableText";
import { initials } from "../text/initials";
import { plural } from "../text/plural";
import { Section } from "./Section";

const PEOPLE = ["Анна-Мария Петрова", "mr_bones.exe", "Сергей", "!!!"];
const MEMBERS = ["участник", "участника", "участников"] as const;

export function GalleryTexts() {
  return (
    <Section title="Тексты">
      <div className="gallery-people">
        {PEOPLE.map((name) => (
          <div key={name} className="gallery-person">
            <span className="gallery-avatar">{initials(name)}</span>
            <span className="gallery-name">
              <BreakableText text={name} />
            </span>
          </div>
        ))}
      </div>
      <p className="hint">
        {[1, 3, 5, 21, 112]
          .map((n) => `${n} ${plural(n, MEMBERS)}`)
          .join(" · ")}
      </p>
    </Section>
  );
}
