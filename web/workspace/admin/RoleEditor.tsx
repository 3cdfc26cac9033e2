import { useState } from "react";
import { BADGE_COLOR_NAMES, badgeColor, Switch } from "../../kit";
import {
  hasPermission,
  PERMISSION_BITS,
  PERMISSION_GROUPS,
  type PermissionEntry,
} from "../../core/permissions";
import type { Role } from "../../core/records/communities";
import { peopleText, type RolesView } from "./rolesView";

interface RoleEditorProps {
  role: Role;
  view: RolesView;
  /** The role's change, sent at once. */
  onEdit: (change: Partial<Role>) => void;
  onMove: (step: -1 | 1) => void;
  onDelete: () => void;
}

const SYSTEM_FIELD = {
  member: "Участник (есть у всех)",
  guest: "Гость (у вошедших без регистрации)",
} as const;

const NAME_MAX = 32;

function holdersText(role: Role, holders: number) {
  const who = holders === 0 ? "Пока ни у кого." : `У ${peopleText(holders)}.`;
  return role.system
    ? `${who} Базовая роль: её права есть у каждого, кто её носит; у других ролей они складываются с этими.`
    : `${who} Выдают её в меню человека в списке участников → «Роли».`;
}

/** The selected role's name, colour, listing and rights; built anew for each role. */
export function RoleEditor({
  role,
  view,
  onEdit,
  onMove,
  onDelete,
}: RoleEditorProps) {
  const [name, setName] = useState(role.name);
  const editable = view.editable(role);
  const movable = view.assignable.some((r) => r.id === role.id);

  const commitName = () => {
    const next = name.trim();
    if (next && next !== role.name) onEdit({ name: next });
  };
  const permissionSwitch = (entry: PermissionEntry) => {
    const bit = PERMISSION_BITS[entry.key];
    const mine = hasPermission(view.perms, entry.key);
    const hint =
      editable && !mine
        ? "У вас этого права нет, включить его нельзя"
        : entry.hint;
    return (
      <li key={entry.key} className="role-permission">
        <Switch
          checked={(role.permissions & bit) !== 0}
          disabled={!editable || !mine}
          onChange={(on) =>
            onEdit({
              permissions: on
                ? role.permissions | bit
                : role.permissions & ~bit,
            })
          }
        >
          {entry.label}
          {entry.soon && <span className="role-soon">скоро</span>}
        </Switch>
        {hint && <p className="hint">{hint}</p>}
      </li>
    );
  };

  return (
    <div className="role-editor">
      <label className="field">
        <span className="field-label">Название</span>
        <input
          className="input"
          value={role.system ? SYSTEM_FIELD[role.system] : name}
          maxLength={NAME_MAX}
          disabled={role.system !== null || !editable}
          onChange={(event) => setName(event.target.value)}
          onBlur={commitName}
          onKeyDown={(event) => {
            if (event.key === "Enter") event.currentTarget.blur();
          }}
        />
      </label>
      {movable && (
        <div className="role-move">
          <button
            type="button"
            className="button button-small"
            disabled={!view.canManage}
            onClick={() => onMove(-1)}
          >
            Выше
          </button>
          <button
            type="button"
            className="button button-small"
            disabled={!view.canManage}
            onClick={() => onMove(1)}
          >
            Ниже
          </button>
        </div>
      )}
      {role.system === null && (
        <>
          <div className="field">
            <span className="field-label">Цвет</span>
            <div className="role-colors" role="radiogroup" aria-label="Цвет">
              {BADGE_COLOR_NAMES.map((color) => (
                <button
                  key={color}
                  type="button"
                  role="radio"
                  aria-checked={role.color === color}
                  aria-label={badgeColor(color).label}
                  className={
                    role.color === color ? "role-color is-active" : "role-color"
                  }
                  style={{ background: badgeColor(color).fill }}
                  disabled={!editable}
                  onClick={() => color !== role.color && onEdit({ color })}
                />
              ))}
            </div>
          </div>
          <Switch
            checked={role.hoist}
            disabled={!editable}
            onChange={(hoist) => onEdit({ hoist })}
          >
            Показывать отдельно в списке участников
          </Switch>
        </>
      )}
      <p className="hint">{holdersText(role, view.holders(role))}</p>
      {PERMISSION_GROUPS.map((group) => (
        <section key={group.title} className="role-group">
          <h3 className="role-group-title">{group.title}</h3>
          <ul className="role-permissions">
            {group.entries.map(permissionSwitch)}
          </ul>
        </section>
      ))}
      {editable && role.system === null && (
        <button
          type="button"
          className="button button-danger"
          onClick={onDelete}
        >
          Удалить роль
        </button>
      )}
    </div>
  );
}
