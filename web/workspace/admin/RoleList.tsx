import { useRef, useState } from "react";
import {
  badgeColor,
  dragSourceProps,
  dropTargetProps,
  Icon,
  useFlipList,
} from "../../kit";
import type { Role } from "../../core/records/communities";
import { droppedOn, END_KEY } from "./roleOrder";
import { roleName, type RolesView } from "./rolesView";

interface RoleListProps {
  roles: Role[];
  view: RolesView;
  selectedId: string | null;
  onSelect: (roleId: string) => void;
  /** The new order of the movable roles after a drop. */
  onOrder: (ids: string[]) => void;
}

const SCOPE = "role";

/** The roles from the most senior down; movable ones are dragged to a new place. */
export function RoleList({
  roles,
  view,
  selectedId,
  onSelect,
  onOrder,
}: RoleListProps) {
  const list = useRef<HTMLUListElement>(null);
  const [dragging, setDragging] = useState<string | null>(null);
  const [dropKey, setDropKey] = useState<string | null>(null);
  useFlipList(list, roles.map((r) => r.id).join(" "));
  const movable = view.assignable.map((r) => r.id);

  const dragOf = (role: Role) =>
    dragSourceProps(() =>
      view.canManage
        ? {
            scope: SCOPE,
            onStart: () => setDragging(role.id),
            onOver: (key) => setDropKey(key),
            onEnd: () => {
              setDragging(null);
              setDropKey(null);
            },
            onDrop: (key) => onOrder(droppedOn(movable, role.id, key)),
          }
        : null,
    );

  return (
    <ul ref={list} className="roles-list" aria-label="Роли сверху вниз">
      {roles.map((role) => {
        const isMovable = movable.includes(role.id);
        const dropHere =
          dragging !== null &&
          dropKey !== null &&
          dropKey !== dragging &&
          (dropKey === role.id ||
            (dropKey === END_KEY && role.system === "member"));
        const classes = ["roles-row"];
        if (role.id === selectedId) classes.push("is-active");
        if (dropHere) classes.push("is-drop-before");
        if (role.id === dragging) classes.push("is-dragging is-drag-source");
        const count = view.holders(role);
        return (
          <li
            key={role.id}
            data-flip-key={role.id}
            className={classes.join(" ")}
            {...(isMovable ? dragOf(role) : {})}
            {...(isMovable
              ? dropTargetProps(SCOPE, role.id)
              : role.system !== null
                ? dropTargetProps(SCOPE, END_KEY)
                : {})}
          >
            <button
              type="button"
              className="roles-row-button"
              aria-current={role.id === selectedId}
              onClick={() => onSelect(role.id)}
            >
              <span className="roles-grip" aria-hidden="true">
                {isMovable && <Icon name="grip" size={14} />}
              </span>
              <span
                className="member-role-dot"
                aria-hidden="true"
                style={{ background: badgeColor(role.color).fill }}
              />
              <span className="roles-row-name">{roleName(role)}</span>
              <span className="roles-row-count">{count > 0 ? count : ""}</span>
              {!view.editable(role) && (
                <Icon name="lock" size={12} className="roles-row-lock" />
              )}
            </button>
          </li>
        );
      })}
    </ul>
  );
}
