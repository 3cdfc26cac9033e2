import { useState } from "react";
import {
  Icon,
  STATUS_HINTS,
  STATUS_LABELS,
  Segmented,
  Switch,
  activeActivity,
  activityIcon,
  untilText,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { updatePresence, type SetMe } from "../../core/presence";
import type { Me } from "../../core/records/users";
import { CustomStatusDialog } from "../status/CustomStatusDialog";
import { STATUSES } from "../status/StatusMenu";

const STATUS_OPTIONS = STATUSES.map((id) => ({
  id,
  label: STATUS_LABELS[id],
  hint: STATUS_HINTS[id],
}));

/** The status, the custom status and automatic away, as in the status menu of the own bar. */
export function StatusSection({
  api,
  me,
  onMe,
}: {
  api: ApiClient;
  me: Me;
  onMe: SetMe;
}) {
  const [editing, setEditing] = useState(false);
  const activity = activeActivity(me, new Date());
  const icon = (activity && activityIcon(activity.icon)) ?? "pencil";
  return (
    <div className="field status-section">
      <span className="field-label">Статус</span>
      <Segmented
        label="Статус"
        options={STATUS_OPTIONS}
        value={me.status ?? "online"}
        onChange={(status) => void updatePresence(api, me, onMe, { status })}
      />
      <div className="status-custom-row">
        <button
          type="button"
          className="status-custom"
          onClick={() => setEditing(true)}
        >
          <Icon name={icon} size={18} />
          <span className="status-custom-text">
            <span>{activity?.text ?? "Свой статус"}</span>
            <span className="settings-hint">
              {activity
                ? (untilText(activity.until, new Date()) ?? "не убирается сам")
                : "Значок и текст, видны всем рядом с именем"}
            </span>
          </span>
          <span className="status-custom-action">
            {activity ? "Изменить" : "Добавить"}
          </span>
        </button>
        {activity && (
          <button
            type="button"
            className="icon-button icon-button-ghost"
            aria-label="Убрать свой статус"
            data-tip="Убрать свой статус"
            onClick={() =>
              void updatePresence(api, me, onMe, { activity: null })
            }
          >
            <Icon name="close" size={16} />
          </button>
        )}
      </div>
      <Switch
        checked={me.auto_away ?? true}
        onChange={(auto_away) =>
          void updatePresence(api, me, onMe, { auto_away })
        }
      >
        Ставить «Не на месте» автоматически, через 10 минут без действий
      </Switch>
      {editing && (
        <CustomStatusDialog
          api={api}
          me={me}
          onMe={onMe}
          onClose={() => setEditing(false)}
        />
      )}
    </div>
  );
}
