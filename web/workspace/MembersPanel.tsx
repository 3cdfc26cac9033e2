import { memo, useState } from "react";
import {
  ConfirmDialog,
  Icon,
  Menu,
  useContextMenu,
  useLeaveGhostRef,
} from "../kit";
import type { ApiClient } from "../core/api/apiClient";
import { effectivePermissions } from "../core/permissions";
import type { RealtimeState } from "../core/realtime";
import type { Member } from "../core/records/communities";
import type { Me } from "../core/records/users";
import { hasAnyAbility, memberAbilities } from "./memberAbilities";
import { memberCountOf } from "./memberCountOf";
import { MemberGroupList } from "./MemberGroupList";
import { memberGroups, presenceOfRow } from "./memberGroups";
import {
  memberActionItems,
  memberMenuItems,
  type MemberMenuDeps,
} from "./memberMenu";
import { memberPanelMenu } from "./people/memberPanelMenu";
import type { PeopleSelection } from "./people/peopleSelection";
import { MemberRow } from "./MemberRow";
import { useMinuteTick } from "./useMinuteTick";
import "./membersPanel.css";

interface MembersPanelProps {
  api: ApiClient;
  detail: RealtimeState["detail"];
  reportError: RealtimeState["reportError"];
  me: Me;
  /** The profile card; rows open nothing until it is given. */
  onOpenProfile?: (userId: string, rect: DOMRect) => void;
  onHide: () => void;
  onTimeout?: (member: Member) => void;
  onBan?: (member: Member) => void;
  /** People selection: party and badge rows, Ctrl and Shift clicks. */
  selection?: PeopleSelection;
}

/**
 * The right column: the community's members by role and presence, with actions on them.
 * It renders only when what it is handed changes: a call's speaking and figures pass it by.
 */
export const MembersPanel = memo(function MembersPanel({
  api,
  detail,
  reportError,
  me,
  onOpenProfile,
  onHide,
  onTimeout,
  onBan,
  selection,
}: MembersPanelProps) {
  const ghost = useLeaveGhostRef<HTMLElement>();
  const context = useContextMenu<Member>();
  const [removing, setRemoving] = useState<Member | null>(null);
  useMinuteTick();
  if (!detail) return null;

  const members = detail.members ?? [];
  const myMember = members.find((m) => m.user.id === me.id) ?? null;
  const perms = effectivePermissions(detail, myMember);
  const deps: MemberMenuDeps = {
    api,
    detail,
    me: myMember,
    reportError,
    onRemove: setRemoving,
    onTimeout,
    onBan,
  };
  const menuOf = (member: Member) => {
    const abilities = memberAbilities(detail, myMember, perms, member);
    const self = member.user.id === me.id;
    const able = hasAnyAbility(abilities);
    if (selection)
      return memberPanelMenu(
        selection,
        member,
        able ? memberActionItems(deps, member, abilities) : [],
        self,
      );
    return able && !self ? memberMenuItems(deps, member, abilities) : null;
  };
  const communityId = detail.community.id;
  const groups = memberGroups(detail, members, me.id, me);
  const orderedIds = groups.flatMap((group) =>
    group.members.map((m) => m.user.id).filter((id) => id !== me.id),
  );

  return (
    <aside
      ref={ghost}
      id="member-list"
      className="member-list members-panel"
      aria-label="Участники"
    >
      <header className="member-head members-panel-head">
        <h2 className="members-panel-title">
          Участники {memberCountOf(detail)}
        </h2>
        <button
          type="button"
          className="icon-button icon-button-ghost"
          aria-label="Свернуть список участников"
          data-tip="Свернуть"
          aria-expanded={true}
          aria-controls="member-list"
          onClick={onHide}
        >
          <Icon name="panelRight" size={16} />
        </button>
      </header>
      <MemberGroupList
        groups={groups}
        row={(member) => (
          <MemberRow
            key={member.user.id}
            member={member}
            me={me}
            status={presenceOfRow(member, me.id, me)}
            communityId={communityId}
            menu={menuOf(member)}
            onOpenProfile={onOpenProfile}
            onContextMenu={context.open}
            selection={selection}
            orderedIds={orderedIds}
          />
        )}
      />
      {context.anchor && context.target && (
        <Menu
          anchor={context.anchor}
          items={menuOf(context.target) ?? []}
          onClose={context.close}
        />
      )}
      {removing && (
        <ConfirmDialog
          title="Убрать из сообщества?"
          confirmLabel="Убрать"
          danger
          onCancel={() => setRemoving(null)}
          onConfirm={() => {
            setRemoving(null);
            api.removeMember(communityId, removing.user.id).catch(reportError);
          }}
        >
          <p>
            <strong>{removing.user.display_name}</strong> пропадёт из участников
            сообщества. Вернуться сможет только по приглашению.
          </p>
        </ConfirmDialog>
      )}
    </aside>
  );
});
