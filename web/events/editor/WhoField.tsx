import "./pickers.css";
import { useId, useRef, useState } from "react";
import { Icon } from "../../kit";
import type { EventInvite } from "../../core/records/events";
import { reachText } from "../model";
import { comboboxProps } from "./comboboxProps";
import type { EditorContext } from "./editorContext";
import { useOutsideClose } from "./useOutsideClose";
import { whoSuggestions, withChoice, type WhoChoice } from "./whoSuggestions";

interface WhoFieldProps {
  invite: EventInvite;
  ctx: Pick<EditorContext, "roles" | "members" | "meId">;
  invited: number;
  fromPoll: number;
  onChange: (invite: EventInvite) => void;
}

const NOBODY: EventInvite = { all: false, roles: [], users: [] };

const choiceKey = (c: WhoChoice) =>
  c.kind === "all" ? "all" : c.kind === "role" ? c.role.id : c.member.user.id;
const choiceLabel = (c: WhoChoice) =>
  c.kind === "all"
    ? "Всё сообщество"
    : c.kind === "role"
      ? `@${c.role.name.toLowerCase()}`
      : c.member.user.display_name;

/** Who is called: chips for the community, roles and people, and a search to add more. */
export function WhoField({
  invite,
  ctx,
  invited,
  fromPoll,
  onChange,
}: WhoFieldProps) {
  const [search, setSearch] = useState("");
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const listId = useId();
  useOutsideClose([box], () => setOpen(false), open);
  const roleName = (id: string) =>
    ctx.roles.find((r) => r.id === id)?.name.toLowerCase() ?? "роль";
  const personName = (id: string) =>
    ctx.members.find((m) => m.user.id === id)?.user.display_name ?? "Участник";
  const found = whoSuggestions(
    search,
    invite,
    ctx.roles,
    ctx.members,
    ctx.meId,
  );
  const offered = [...found.roles, ...found.people];
  const pick = (choice: WhoChoice) => {
    onChange(withChoice(invite, choice));
    setSearch("");
  };
  const chip = (key: string, label: string, next: EventInvite) => (
    <span key={key} className="tag ev-chip">
      {label}
      <button
        type="button"
        className="ev-chip-x"
        aria-label={`Убрать: ${label}`}
        onClick={() => onChange(next)}
      >
        <Icon name="close" size={12} />
      </button>
    </span>
  );
  return (
    <div className="ev-who" ref={box}>
      <div className="ev-chips">
        {fromPoll > 0 && (
          <span className="tag ev-chip">Кто мог по опросу: {fromPoll}</span>
        )}
        {invite.all && chip("all", "Всё сообщество", NOBODY)}
        {invite.roles.map((id) =>
          chip(id, `@${roleName(id)}`, {
            ...invite,
            roles: invite.roles.filter((r) => r !== id),
          }),
        )}
        {invite.users.map((id) =>
          chip(id, personName(id), {
            ...invite,
            users: invite.users.filter((u) => u !== id),
          }),
        )}
      </div>
      <input
        className="input ev-who-search"
        {...comboboxProps(open, listId, setOpen)}
        aria-label="Роль или ник"
        placeholder="Роль или ник"
        value={search}
        onChange={(event) => {
          setSearch(event.target.value);
          setOpen(true);
        }}
        onKeyDown={(event) => {
          if (event.key !== "Enter") return;
          event.preventDefault();
          const first = found.roles[0] ?? found.people[0];
          if (first) pick(first);
        }}
      />
      {open && (
        <ul
          id={listId}
          className="ev-who-list"
          role="listbox"
          aria-label="Кого позвать"
        >
          {offered.map((choice) => (
            <li
              key={choiceKey(choice)}
              role="option"
              aria-selected={false}
              className={`ev-who-${choice.kind}`}
              onPointerDown={(event) => event.preventDefault()}
              onClick={() => pick(choice)}
            >
              {choice.kind === "person" && (
                <span
                  className={choice.member.online ? "ev-dot is-on" : "ev-dot"}
                />
              )}
              {choiceLabel(choice)}
              {choice.kind === "person" && choice.member.user.handle && (
                <span className="hint">@{choice.member.user.handle}</span>
              )}
            </li>
          ))}
          {search.trim() !== "" && offered.length === 0 && (
            <li className="hint" role="presentation">
              Никого не нашли
            </li>
          )}
        </ul>
      )}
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
