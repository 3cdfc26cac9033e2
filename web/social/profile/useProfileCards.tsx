import { useCallback, useState, type ReactNode } from "react";
import type { AnchorRect, MenuItem } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Channel, CommunityDetail } from "../../core/records/communities";
import type { Me } from "../../core/records/users";
import type { Social } from "../socialTypes";
import type { PersonVolume, SocialHostActions } from "../useSocialActions";
import type { CardVoice } from "./profileCardData";
import { ProfileDialog } from "./ProfileDialog";
import { ProfilePopover } from "./ProfilePopover";
import type { CardSocial, CardTarget, ProfileSource } from "./profileTypes";

interface ProfileCardsOptions {
  api: ApiClient;
  me: Me;
  detail: CommunityDetail | null;
  social: Social;
  actions: Omit<SocialHostActions, "dialogs">;
  voice: PersonVolume;
  voiceChannelId: string | null;
  join: (channel: Channel) => void;
  callItems: (userId: string) => MenuItem[];
  /** A profile link opened from outside, shown as a dialog until closed. */
  linkedHandle: string | null;
  onLinkedHandled: () => void;
  onEditProfile: () => void;
}

export interface ProfileCards {
  openById: (userId: string, rect: AnchorRect) => void;
  openByHandle: (handle: string, rect: AnchorRect) => void;
  /** A card or the linked profile is up. */
  shown: boolean;
  /** The open card, if any. */
  node: ReactNode;
}

/** Where the workspace opens people's cards: popovers by names and a dialog for links. */
export function useProfileCards(options: ProfileCardsOptions): ProfileCards {
  const [open, setOpen] = useState<{
    target: CardTarget;
    anchor: AnchorRect;
  } | null>(null);
  const { api, me, detail, social, actions, voice } = options;

  const voiceOf = (userId: string): CardVoice | null => {
    const channel = detail?.channels.find((c) =>
      c.voice?.some((o) => o.user_id === userId),
    );
    if (!channel) return null;
    return {
      channelName: channel.name,
      onGo:
        channel.id === options.voiceChannelId
          ? undefined
          : () => {
              setOpen(null);
              options.join(channel);
            },
    };
  };

  const cardSocial: CardSocial | undefined = me.is_guest
    ? undefined
    : {
        friends: social.friends,
        blocked: social.blocked,
        message: (userId) => {
          setOpen(null);
          options.onLinkedHandled();
          actions.openDm(userId);
        },
        addFriend: (userId) => social.addFriend({ user_id: userId }),
        acceptFriend: social.acceptFriend,
        removeFriend: social.removeFriend,
        block: actions.block,
        unblock: actions.unblock,
        complain: (user) => {
          setOpen(null);
          actions.complain(user);
        },
      };

  const source = (target: CardTarget): ProfileSource => ({
    api,
    me,
    target,
    detail,
    voiceOf,
    callItems: options.callItems,
    volume: {
      get: (userId) => voice.volumeFor(userId),
      set: (userId, level) => voice.setParticipantVolume(userId, level),
    },
    social: cardSocial,
    onEditProfile: () => {
      setOpen(null);
      options.onEditProfile();
    },
  });

  const node = (
    <>
      {open && (
        <ProfilePopover
          key={JSON.stringify(open.target)}
          {...source(open.target)}
          anchor={open.anchor}
          onClose={() => setOpen(null)}
        />
      )}
      {options.linkedHandle !== null && (
        <ProfileDialog
          {...source({ handle: options.linkedHandle })}
          onClose={options.onLinkedHandled}
        />
      )}
    </>
  );

  // Kept from render to render: the members panel renders only when what it holds changes.
  const openById = useCallback(
    (userId: string, anchor: AnchorRect) =>
      setOpen({ target: { userId }, anchor }),
    [],
  );
  const openByHandle = useCallback(
    (handle: string, anchor: AnchorRect) =>
      setOpen({ target: { handle }, anchor }),
    [],
  );
  return {
    openById,
    openByHandle,
    shown: open !== null || options.linkedHandle !== null,
    node,
  };
}
