import { toast } from "../../kit";
import type { ApiClient } from "../api/apiClient";
import { ApiError } from "../api/apiError";
import type { VoiceAction } from "../realtime";
import type { Channel } from "../records/communities";
import type { ChannelRef, SignedInSideVoice, SignedInVoice } from "./features";
import { lagVoteReport, lagVoteResultText } from "./lagVote";
import { clearLastVoice } from "./lastVoice";

const LAG_OFFER_MS = 15_000;
const INVITE_MS = 30_000;
// The AFK note stays until the user comes back to the screen and acts on it.
const AFK_NOTE_MS = 3_600_000;

export interface VoiceActionContext {
  api: ApiClient;
  meId: string;
  dnd: boolean;
  voice: SignedInVoice;
  side: SignedInSideVoice | null;
  joinByRef: (ref: ChannelRef) => Promise<Channel | null>;
  onChannelFull: (ref: ChannelRef) => void;
  setNotice: (text: string | null) => void;
  playInviteCue?: () => void;
}

function refOf(action: VoiceAction, channelId: string, name = ""): ChannelRef {
  return {
    id: channelId,
    community_id: action.communityId ?? "",
    name: action.channelName ?? name,
  };
}

function sendLagVote(ctx: VoiceActionContext, channelId: string): void {
  ctx.api
    .voiceLag(channelId, lagVoteReport(ctx.voice.figures.own()))
    .then((result) => toast(lagVoteResultText(result)))
    .catch((error: unknown) =>
      toast(
        error instanceof ApiError ? error.message : "Не получилось отправить",
        { kind: "error" },
      ),
    );
}

function moveAway(ctx: VoiceActionContext, action: VoiceAction, id: string) {
  const fromId = action.fromChannelId;
  const fromName = action.fromChannelName ?? "";
  const back = () => {
    if (!fromId) return;
    ctx
      .joinByRef({
        id: fromId,
        community_id: action.communityId ?? "",
        name: fromName,
      })
      .then((channel) => {
        if (!channel) ctx.setNotice(`Канала «${fromName}» больше нет`);
      })
      .catch(() => console.warn("не удалось перейти в канал"));
  };
  ctx
    .joinByRef(refOf(action, id))
    .then((channel) => {
      if (!channel) return;
      toast(`Вы отошли, вас перенесли в «${channel.name}»`, {
        duration: AFK_NOTE_MS,
        action: fromId
          ? {
              label: fromName ? `Вернуться в «${fromName}»` : "Вернуться",
              onClick: back,
            }
          : undefined,
      });
    })
    .catch(() => console.warn("не удалось перейти в канал AFK"));
}

function moveBy(ctx: VoiceActionContext, action: VoiceAction, id: string) {
  ctx
    .joinByRef(refOf(action, id))
    .then((channel) => {
      if (!channel || action.byId === ctx.meId) return;
      ctx.setNotice(
        action.by
          ? `${action.by} забрал вас в «${channel.name}»`
          : `Модератор перенёс вас в «${channel.name}»`,
      );
    })
    .catch(() => {
      ctx.setNotice(null);
      console.warn("не удалось перейти в канал");
    });
}

/** What the socket's voice events do to this page; the first matching case applies. */
export function handleVoiceAction(
  action: VoiceAction,
  ctx: VoiceActionContext,
): void {
  const id = action.channelId;
  switch (action.action) {
    case "relocate":
      ctx.voice.relocateNow();
      ctx.side?.relocateCommand();
      if (action.reason === "lag")
        toast(
          "Большинство отметило, что сервер лагает. Канал переходит на другой голосовой сервер",
        );
      else if (action.reason === "manual")
        toast(
          `Канал переходит на другой голосовой сервер${action.by ? ` (${action.by})` : ""}`,
        );
      return;
    case "lag":
      if (!id) return;
      toast(
        `В канале отметили, что сервер лагает: ${action.votes ?? 0} из ${action.needed ?? 0} для перехода на другой`,
        {
          duration: LAG_OFFER_MS,
          action: { label: "У меня тоже", onClick: () => sendLagVote(ctx, id) },
        },
      );
      return;
    case "disconnect":
      if (action.reason === "full" && id) {
        ctx.onChannelFull(refOf(action, id, "канале"));
        return;
      }
      if (action.reason === "access") {
        if (id !== null && id === ctx.side?.commandChannelId) {
          toast(
            "Доступ к командирскому каналу изменился, вы его больше не слушаете",
          );
          return;
        }
        clearLastVoice();
        ctx.setNotice("Доступ к голосовому каналу изменился, вас отключили");
        return;
      }
      clearLastVoice();
      ctx.setNotice("Модератор отключил вас от голосового канала");
      return;
    case "partyInvite":
      if (!id) return;
      if (!ctx.dnd) ctx.playInviteCue?.();
      toast(`${action.by ?? "Вас"} зовёт в «${action.channelName ?? "пати"}»`, {
        duration: INVITE_MS,
        action: {
          label: "Войти",
          onClick: () =>
            void ctx
              .joinByRef(refOf(action, id))
              .catch(() => console.warn("не удалось перейти в канал")),
        },
      });
      return;
    case "move":
      if (!id) return;
      if (action.reason === "afk") moveAway(ctx, action, id);
      else moveBy(ctx, action, id);
  }
}
