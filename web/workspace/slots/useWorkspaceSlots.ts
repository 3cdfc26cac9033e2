import { useAutoHandleNotice, type Notice } from "../../core/notices";
import { useVerifyEmailNotice } from "../../social/email/useVerifyEmailNotice";
import { useWorkspaceFeedback } from "../useWorkspaceFeedback";
import type { WorkspaceBase } from "../workspaceBase";
import { useEventSlots } from "./useEventSlots";
import { useMembersToggle } from "./useMembersToggle";
import { usePeopleSlots } from "./usePeopleSlots";
import { useSearchSlot } from "./useSearchSlot";
import { useSocialSlots } from "./useSocialSlots";
import { useVoiceSlots } from "./useVoiceSlots";
import { useVoiceStatusSlots } from "./useVoiceStatusSlots";
import { useWorkspaceChrome, viewName } from "./useWorkspaceChrome";

/**
 * Each feature area's slot contents, made ready for the layout to place. The areas hand one
 * another only what they need, in the order they need it.
 */
export function useWorkspaceSlots(base: WorkspaceBase) {
  const { api, me, nav } = base;
  const socialSlots = useSocialSlots(base);
  const status = useVoiceStatusSlots(base);
  const feedback = useWorkspaceFeedback({
    api,
    me,
    ws: base.ws,
    voice: base.voice,
    open: base.dialog?.name === "feedback",
    show: () => base.openDialog({ name: "feedback" }),
    onClose: base.closeDialog,
    location: () => ({
      communityId: base.detail?.community.id ?? null,
      view: viewName(base),
      ...(nav.home?.kind === "dm" && { dmChatId: nav.home.chatId }),
      inVoice: base.inVoice,
      voiceChannelId: base.ownVoiceChannelId,
      voiceState: base.voice.state.connectionState,
    }),
  });
  const eventSlots = useEventSlots(base);
  const verifyEmail = useVerifyEmailNotice(api, me, base.onMe);
  const autoHandle = useAutoHandleNotice(me, () =>
    base.openSettings("profile"),
  );
  const notices = [verifyEmail.notice, autoHandle].filter(
    (n): n is Notice => n !== null,
  );
  const peopleSlots = usePeopleSlots(base, socialSlots);
  const chrome = useWorkspaceChrome(base, peopleSlots.profiles.shown);
  const search = useSearchSlot(base, {
    friends: socialSlots.social.friends?.friends ?? null,
    openProfile: peopleSlots.profiles.openById,
    createParty: peopleSlots.workspacePeople.onParty,
    openFeedback: feedback.openFeedback,
  });
  const voiceSlots = useVoiceSlots(base, eventSlots, status);
  const members = useMembersToggle(base);
  return {
    ...socialSlots,
    ...status,
    ...chrome,
    feedback,
    ...eventSlots,
    notices,
    verifyEmailDialog: verifyEmail.dialog,
    ...peopleSlots,
    search,
    ...voiceSlots,
    ...members,
  };
}

export type WorkspaceSlots = ReturnType<typeof useWorkspaceSlots>;
