import { Icon } from "../icons/Icon";
import { ICON_NAMES } from "../icons/icons";
import { Section } from "./Section";

export function GalleryIcons() {
  return (
    <Section title={`Значки (${ICON_NAMES.length})`}>
      <div className="gallery-icons">
        {ICON_NAMES.map((name) => (
          <div key={name} className="gallery-icon" title={name}>
            <Icon name={name} size={20} />
            <span>{name}</span>
          </div>
        ))}
        <div className="gallery-icon" title="нет такого">
          <Icon name="noSuchIcon" size={20} />
          <span>неизвестный</span>
        </div>
      </div>
    </Section>
  );
}
