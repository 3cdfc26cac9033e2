import { useEffect, useState } from "react";
import { BadgeMark, BadgeSource, toast } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Badge, Me } from "../../core/records/users";
import { failureText } from "./useSaveAction";

interface FeaturedBadgePickerProps {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
}

/** Which of the user's badges shows next to their name; nothing while they have none. */
export function FeaturedBadgePicker({
  api,
  me,
  onMe,
}: FeaturedBadgePickerProps) {
  const [badges, setBadges] = useState<Badge[]>([]);
  const [chosen, setChosen] = useState<string | null>(me.badge?.id ?? null);

  useEffect(() => {
    let live = true;
    // The featured badge may have been taken back since the account was loaded, so the
    // account is read again; the choices show only then, so no choice races that answer.
    // Without the list there is nothing to choose from; the rest of the tab still works.
    void Promise.all([
      api.myBadges().catch(() => []),
      api.me().catch(() => null),
    ]).then(([list, fresh]) => {
      if (!live) return;
      if (fresh) {
        onMe(fresh);
        setChosen(fresh.badge?.id ?? null);
      }
      setBadges(list);
    });
    return () => {
      live = false;
    };
    // Loaded once, when the tab opens.
  }, []);

  if (badges.length === 0) return null;

  const choose = async (id: string | null) => {
    const before = chosen;
    setChosen(id);
    try {
      onMe(await api.featureBadge(id));
    } catch (error) {
      setChosen(before);
      toast(failureText(error), { kind: "error" });
    }
  };

  return (
    <fieldset className="settings-section badge-picker">
      <legend>Бейдж рядом с ником</legend>
      {badges.map((badge) => (
        <label
          key={badge.id}
          className={`badge-option${badge.id === chosen ? " is-active" : ""}`}
        >
          <input
            type="radio"
            name="featured-badge"
            checked={badge.id === chosen}
            onChange={() => void choose(badge.id)}
          />
          <BadgeMark badge={badge} size={30} tip={false} />
          <span className="badge-option-text">
            <b>{badge.name}</b>
            {badge.description && (
              <span className="settings-hint">{badge.description}</span>
            )}
            <span>
              <BadgeSource badge={badge} />
              {badge.community_id !== null && (
                <span className="settings-hint"> видно только там</span>
              )}
            </span>
          </span>
        </label>
      ))}
      <label className={`badge-option${chosen === null ? " is-active" : ""}`}>
        <input
          type="radio"
          name="featured-badge"
          checked={chosen === null}
          onChange={() => void choose(null)}
        />
        Без бейджа
      </label>
    </fieldset>
  );
}
