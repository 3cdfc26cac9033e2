import { useEffect, useRef, useState } from "react";
import {
  badgeColor,
  Dialog,
  DialogActions,
  plural,
  Select,
  Spinner,
  toast,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import type { ChannelAccessRule } from "../../core/records/workspace";
import { failureText } from "../failureText";
import { accessReach, reachText } from "./accessReach";
import { isLevelChoice, levelOptions, type LevelChoice } from "./accessLevels";

interface ChannelAccessDialogProps {
  api: ApiClient;
  detail: Pick<CommunityDetail, "community" | "roles" | "members">;
  channel: Channel;
  onClose: () => void;
}

interface Loaded {
  levels: Record<string, LevelChoice>;
  custom: number;
}

const SYSTEM_NAMES = { member: "Участник", guest: "Гость" } as const;
const SYSTEM_HINTS = {
  member: "есть у всех",
  guest: "без регистрации",
} as const;

/** The rules read from the service: custom ones are only counted. */
export function loadedRules(rules: readonly ChannelAccessRule[]): Loaded {
  const levels: Record<string, LevelChoice> = {};
  let custom = 0;
  for (const rule of rules) {
    if (isLevelChoice(rule.level)) levels[rule.role_id] = rule.level;
    else custom += 1;
  }
  return { levels, custom };
}

/** The rules to save: every role not left "as in the community". */
export const rulesToSave = (
  levels: Record<string, LevelChoice>,
): ChannelAccessRule[] =>
  Object.entries(levels)
    .filter(([, level]) => level !== "inherit")
    .map(([role_id, level]) => ({ role_id, level }));

export function ChannelAccessDialog({
  api,
  detail,
  channel,
  onClose,
}: ChannelAccessDialogProps) {
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [saving, setSaving] = useState(false);
  const close = useRef(onClose);
  close.current = onClose;
  const title =
    channel.kind === "voice"
      ? `Доступ: ${channel.name}`
      : `Доступ: #${channel.name}`;

  useEffect(() => {
    let live = true;
    api.channelAccess(channel.id).then(
      ({ rules }) => live && setLoaded(loadedRules(rules)),
      (error) => {
        if (!live) return;
        toast(failureText(error, "Не получилось загрузить доступ"), {
          kind: "error",
        });
        close.current();
      },
    );
    return () => {
      live = false;
    };
  }, [api, channel.id]);

  const levelOf = (roleId: string) => loaded?.levels[roleId] ?? "inherit";
  const setLevels = (change: Record<string, LevelChoice>) =>
    setLoaded((now) => now && { ...now, levels: { ...now.levels, ...change } });
  const rules = loaded ? rulesToSave(loaded.levels) : [];
  const systemRoles = detail.roles.filter((r) => r.system !== null);
  const closed = systemRoles.every((r) => levelOf(r.id) === "hidden");

  const save = async () => {
    setSaving(true);
    try {
      await api.setChannelAccess(channel.id, rules);
      toast(
        rules.length > 0
          ? `Доступ к «${channel.name}» настроен`
          : `«${channel.name}» снова открыт всем`,
        { kind: "success" },
      );
      onClose();
    } catch (error) {
      toast(failureText(error, "Не получилось сохранить"), { kind: "error" });
      setSaving(false);
    }
  };

  const total = detail.members?.length ?? 0;
  const options = levelOptions(channel.kind);
  return (
    <Dialog
      title={title}
      onClose={onClose}
      actions={
        <DialogActions
          label="Сохранить"
          disabled={saving || loaded === null}
          onCancel={onClose}
          onConfirm={() => void save()}
        />
      }
    >
      <div className="dialog-body admin-form channel-access">
        {loaded === null ? (
          <Spinner label="Загружаем" />
        ) : (
          <>
            <p className="hint">
              Без правила роль получает доступ как в сообществе. Если у человека
              несколько ролей с правилами, действует самое широкое. Админы и
              владелец видят все каналы.
            </p>
            {!closed && (
              <button
                type="button"
                className="button button-small"
                onClick={() =>
                  setLevels(
                    Object.fromEntries(
                      systemRoles.map((r) => [r.id, "hidden" as const]),
                    ),
                  )
                }
              >
                Сделать закрытым: только для выбранных ролей
              </button>
            )}
            <ul className="admin-rows">
              {detail.roles.map((role) => {
                const name = role.system
                  ? SYSTEM_NAMES[role.system]
                  : role.name;
                return (
                  <li key={role.id} className="admin-row access-row">
                    <span
                      className="member-role-dot"
                      aria-hidden="true"
                      style={{ background: badgeColor(role.color).fill }}
                    />
                    <span className="admin-row-text">
                      {name}
                      {role.system && (
                        <span className="hint">
                          {" "}
                          {SYSTEM_HINTS[role.system]}
                        </span>
                      )}
                    </span>
                    <Select
                      size="s"
                      aria-label={`Доступ роли ${name}`}
                      value={levelOf(role.id)}
                      options={options}
                      onChange={(level) =>
                        setLevels({ [role.id]: level as LevelChoice })
                      }
                    />
                  </li>
                );
              })}
            </ul>
            {loaded.custom > 0 && (
              <p className="hint">
                Ещё {loaded.custom}{" "}
                {plural(loaded.custom, [
                  "правило настроено",
                  "правила настроены",
                  "правил настроено",
                ])}{" "}
                не через это окно, при сохранении они снимутся.
              </p>
            )}
            <p className="access-reach">
              {reachText(
                channel.kind,
                rules.length,
                total,
                accessReach(detail, channel.kind, rules),
              )}
            </p>
          </>
        )}
      </div>
    </Dialog>
  );
}
