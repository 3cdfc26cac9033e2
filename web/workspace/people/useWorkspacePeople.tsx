import { useState } from "react";
import type { ApiClient } from "../../core/api/apiClient";
import { hasPermission } from "../../core/permissions";
import type { RealtimeState } from "../../core/realtime";
import type { Channel, Member } from "../../core/records/communities";
import type { VoiceParticipantLike } from "../../core/signedIn/features";
import { badgeItems } from "../badges/badgeItems";
import { BadgesDialog } from "../badges/BadgesDialog";
import { useCommunityBadges } from "../badges/useCommunityBadges";
import { RoomTeamTool } from "../teams/RoomTeamTool";
import { regroup, teamItems } from "../teams/teamItems";
import { teamPeople } from "../teams/teamPeople";
import { TeamSplitDialog } from "../teams/TeamSplitDialog";
import { canModerateVoice, moderationMenuItems } from "./moderationMenu";
import { peopleLookup } from "./peopleLookup";
import { SelectionBar } from "./SelectionBar";
import { usePeopleSelection } from "./usePeopleSelection";

interface WorkspacePeopleArgs {
  api: ApiClient;
  ws: RealtimeState;
  meId: string;
  myMember: Member | null;
  perms: number;
  /** The user's voice channel while in voice, else null. */
  voiceChannel: Channel | null;
  participants: readonly VoiceParticipantLike[];
  join: (channel: Channel) => void;
}

/**
 * Everything the workspace shows about selecting and moving people, ready to be placed: the
 * selection for the map and the members panel, the selection bar, the split and badge
 * dialogs, and the voice room's team tool and moderation items.
 */
export function useWorkspacePeople(args: WorkspacePeopleArgs) {
  const { api, ws, perms, voiceChannel, participants } = args;
  const detail = ws.detail;
  const communityId = detail?.community.id ?? null;
  const voiceChannelId = voiceChannel?.id ?? null;
  const lookup = peopleLookup(detail, args.meId, voiceChannelId, participants);
  const [splitting, setSplitting] = useState<Channel | null>(null);
  const { badges, setBadges } = useCommunityBadges(
    api,
    communityId,
    hasPermission(perms, "manage_badges"),
  );
  const peopleOf = (channel: Channel) =>
    detail ? teamPeople(detail, channel, voiceChannelId, participants) : [];
  const regroupChannel = (channel: Channel) =>
    void regroup(api, channel, lookup.nameOf);

  const { selection, partyBusy, createParty } = usePeopleSelection({
    api,
    ws,
    meId: args.meId,
    myMember: args.myMember,
    perms,
    lookup,
    voiceChannelId,
    join: args.join,
    teamItems: (channel) =>
      detail
        ? teamItems(
            {
              detail,
              perms,
              peopleCount: (c) => peopleOf(c).length,
              openSplit: setSplitting,
              regroup: regroupChannel,
            },
            channel,
          )
        : [],
    badgeItems: (userId) =>
      communityId
        ? badgeItems(
            {
              api,
              communityId,
              perms,
              badges,
              onBadge: (badge) =>
                setBadges(badges.map((b) => (b.id === badge.id ? badge : b))),
            },
            userId,
          )
        : [],
    menuInputs: [
      api,
      detail,
      args.meId,
      args.myMember,
      perms,
      voiceChannelId,
      badges,
      participants.map((p) => p.identity).join("\n"),
    ],
  });
  const canParty = detail !== null && hasPermission(perms, "create_party");

  return {
    selection,
    onParty: canParty ? createParty : undefined,
    bar:
      selection.ids.size > 0 ? (
        <SelectionBar
          count={selection.ids.size}
          canParty={canParty}
          busy={partyBusy}
          onParty={() => selection.gather([...selection.ids])}
          onClear={selection.clear}
        />
      ) : null,
    splitDialog: splitting && (
      <TeamSplitDialog
        api={api}
        channel={splitting}
        people={peopleOf(splitting)}
        onClose={() => setSplitting(null)}
      />
    ),
    badgesDialog: (onClose: () => void) =>
      communityId && (
        <BadgesDialog
          api={api}
          communityId={communityId}
          badges={badges}
          onChange={setBadges}
          onClose={onClose}
        />
      ),
    /** The voice room's tools: the team button for the user's channel. */
    roomTools: detail && voiceChannel && (
      <RoomTeamTool
        detail={detail}
        channel={voiceChannel}
        perms={perms}
        participantCount={participants.length}
        onSplit={setSplitting}
        onRegroup={regroupChannel}
      />
    ),
    /** The voice room's extra menu for one of its people: a moderator's items. */
    roomMenu: (member: Member) =>
      detail && canModerateVoice(detail, args.myMember, member)
        ? moderationMenuItems(
            api,
            ws,
            args.myMember,
            member,
            detail.channels,
            voiceChannelId,
          )
        : [],
  };
}
