import { BADGE_COLOR_NAMES, BADGE_COLORS } from "../badges/badgeColors";
import { BADGE_ICONS } from "../badges/badgeGlyphs";
import { BadgeGlyph } from "../badges/BadgeGlyph";
import { BadgeMark } from "../badges/BadgeMark";
import type { BadgeRecord } from "../badges/badgeTypes";
import { CommunityContext } from "../badges/CommunityContext";
import { Section } from "./Section";

const badge = (over: Partial<BadgeRecord>): BadgeRecord => ({
  id: "b",
  name: "Бейдж",
  description: "",
  color: "violet",
  icon: "star",
  community_id: null,
  ...over,
});

const SPECIAL = [
  badge({
    id: "syrup",
    icon: "syrup",
    name: "Сироп",
    description: "Поддержал pelk в первый год",
  }),
  badge({
    id: "bite",
    icon: "bite",
    name: "Первый укус",
    description: "Был с pelk с первых дней",
  }),
  badge({
    id: "beta",
    icon: "beta",
    name: "Бета-тестер",
    description: "Ловил ошибки до всех",
  }),
];

const NAMED = [
  { name: "Анна Петрова", badge: SPECIAL[2]! },
  {
    name: "Олег",
    badge: badge({
      id: "c1",
      community_id: "c",
      color: "amber",
      icon: "crown",
      name: "Рейд-лидер",
      description: "Водит рейды по пятницам",
    }),
  },
  {
    name: "dima_sniper",
    badge: badge({
      id: "c2",
      community_id: "c",
      color: "gold",
      icon: "crosshair",
      name: "Снайпер",
      description: "Неизвестный цвет рисуется серым",
    }),
  },
];

export function GalleryBadges() {
  return (
    <Section title="Бейджи">
      <div className="gallery-row">
        {BADGE_ICONS.map((icon, i) => (
          <BadgeGlyph
            key={icon}
            badge={badge({
              icon,
              color: BADGE_COLOR_NAMES[i % BADGE_COLOR_NAMES.length]!,
            })}
            size={28}
          />
        ))}
      </div>
      <div className="gallery-row">
        {BADGE_COLOR_NAMES.map((color, i) => (
          <span
            key={color}
            className="gallery-chip"
            data-tip={BADGE_COLORS[color].label}
          >
            <BadgeGlyph
              badge={badge({ color, icon: BADGE_ICONS[i]!, community_id: "c" })}
              size={22}
            />
          </span>
        ))}
      </div>
      <div className="gallery-row">
        {SPECIAL.map((b) => (
          <BadgeGlyph key={b.id} badge={b} size={44} />
        ))}
        <BadgeGlyph
          badge={badge({ icon: "syrup", community_id: "c" })}
          size={44}
        />
      </div>
      <CommunityContext.Provider value={{ id: "c", name: "Вечерний рейд" }}>
        <div className="gallery-stack">
          {NAMED.map((n) => (
            <span key={n.name} className="gallery-person">
              <span className="gallery-name">{n.name}</span>
              <BadgeMark badge={n.badge} />
            </span>
          ))}
        </div>
      </CommunityContext.Provider>
    </Section>
  );
}
