import type { EventInvite } from "../../core/records/events";
import type { Member, Role } from "../../core/records/communities";

export type WhoChoice =
  | { kind: "all" }
  | { kind: "role"; role: Role }
  | { kind: "person"; member: Member };

const collator = new Intl.Collator("ru");

/**
 * What the search of "Кого зовём" offers. Without text: the whole community (unless it is
 * called already) and the ordinary roles not yet called; with text: the roles whose name holds
 * it, system ones too. People are offered unless everyone is called: members other than the
 * user, not called yet, whose name or handle holds the text, those online first.
 */
export function whoSuggestions(
  search: string,
  invite: EventInvite,
  roles: readonly Role[],
  members: readonly Member[],
  meId: string,
): { roles: WhoChoice[]; people: WhoChoice[] } {
  const text = search.trim().toLowerCase();
  const roleChoices: WhoChoice[] =
    text === ""
      ? [
          ...(invite.all ? [] : [{ kind: "all" } as const]),
          ...roles
            .filter((r) => r.system === null && !invite.roles.includes(r.id))
            .map((role) => ({ kind: "role", role }) as const),
        ]
      : roles
          .filter(
            (r) =>
              r.name.toLowerCase().includes(text) &&
              !invite.roles.includes(r.id),
          )
          .map((role) => ({ kind: "role", role }) as const);
  const people: WhoChoice[] = invite.all
    ? []
    : members
        .filter(
          (m) =>
            m.user.id !== meId &&
            !invite.users.includes(m.user.id) &&
            (m.user.display_name.toLowerCase().includes(text) ||
              (m.user.handle ?? "").toLowerCase().includes(text)),
        )
        .sort(
          (a, b) =>
            Number(b.online) - Number(a.online) ||
            collator.compare(a.user.display_name, b.user.display_name),
        )
        .map((member) => ({ kind: "person", member }) as const);
  return { roles: roleChoices, people };
}

/** The invitation after a choice: everyone, or one more role or person. */
export function withChoice(
  invite: EventInvite,
  choice: WhoChoice,
): EventInvite {
  switch (choice.kind) {
    case "all":
      return { all: true, roles: [], users: [] };
    case "role":
      return {
        ...invite,
        all: false,
        roles: [...invite.roles, choice.role.id],
      };
    case "person":
      return {
        ...invite,
        all: false,
        users: [...invite.users, choice.member.user.id],
      };
  }
}
