import { Icon, Select } from "../../kit";
import type { EventInvite } from "../../core/records/events";
import { reachText } from "../model";
import type { EditorContext } from "./editorContext";

interface WhoFieldProps {
  invite: EventInvite;
  ctx: EditorContext;
  invited: number;
  fromPoll: number;
  onChange: (invite: EventInvite) => void;
}

const NOBODY: EventInvite = { all: false, roles: [], users: [] };
const ALL = "all";

/** Who is called: the whole community or some roles, as removable chips. */
export function WhoField({
  invite,
  ctx,
  invited,
  fromPoll,
  onChange,
}: WhoFieldProps) {
  const roleName = (id: string) =>
    ctx.roles.find((r) => r.id === id)?.name.toLowerCase() ?? "роль";
  const choices = [
    ...(invite.all ? [] : [{ value: ALL, label: "Всё сообщество" }]),
    ...ctx.roles
      .filter((r) => r.system === null && !invite.roles.includes(r.id))
      .map((r) => ({ value: r.id, label: `@${r.name.toLowerCase()}` })),
  ];
  return (
    <div className="ev-who">
      <div className="ev-chips">
        {fromPoll > 0 && (
          <span className="tag ev-chip">Кто мог по опросу: {fromPoll}</span>
        )}
        {invite.all && (
          <span className="tag ev-chip">
            Всё сообщество
            <button
              type="button"
              className="ev-chip-x"
              aria-label="Убрать: Всё сообщество"
              onClick={() => onChange(NOBODY)}
            >
              <Icon name="close" size={12} />
            </button>
          </span>
        )}
        {invite.roles.map((id) => (
          <span key={id} className="tag ev-chip">
            @{roleName(id)}
            <button
              type="button"
              className="ev-chip-x"
              aria-label={`Убрать: @${roleName(id)}`}
              onClick={() =>
                onChange({
                  ...invite,
                  roles: invite.roles.filter((r) => r !== id),
                })
              }
            >
              <Icon name="close" size={12} />
            </button>
          </span>
        ))}
        {choices.length > 0 && (
          <Select
            size="s"
            value=""
            placeholder="Добавить роль"
            options={choices}
            onChange={(value) =>
              onChange(
                value === ALL
                  ? { all: true, roles: [], users: [] }
                  : { ...invite, all: false, roles: [...invite.roles, value] },
              )
            }
          />
        )}
      </div>
      {invited > 0 ? (
        <p className="hint">
          <Icon name="users" size={14} /> {reachText(invited)}
        </p>
      ) : (
        <p className="hint ev-warn">Никого не зовём. Выберите роль или людей</p>
      )}
    </div>
  );
}
