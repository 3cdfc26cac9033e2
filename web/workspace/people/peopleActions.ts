import { toast } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { hasPermission, outranks } from "../../core/permissions";
import type { RealtimeState } from "../../core/realtime";
import type { Channel, Member } from "../../core/records/communities";
import type { GatherResult } from "../../core/records/workspace";
import { gatherResultText, offlineNotCalledText } from "../../core/results";
import { failureText } from "../failureText";
import type { PeopleLookup } from "./peopleLookup";

const OFFLINE_TOAST_MS = 5000;
const OFFLINE_RESULT_MS = 6000;
const PARTY_TOAST_MS = 5000;

/** What the party, gather and drop actions read and change. */
export interface PeopleActionDeps {
  api: ApiClient;
  ws: Pick<RealtimeState, "detail" | "addChannel" | "applyVoice">;
  meId: string;
  myMember: Member | null;
  perms: number;
  lookup: PeopleLookup;
  /** The user's own voice channel, or null. */
  voiceChannelId: string | null;
  join: (channel: Channel) => void;
  clear: () => void;
  /** Claims the party lock; false while another party request runs. */
  claim: () => boolean;
  release: () => void;
}

function resultToast(
  deps: PeopleActionDeps,
  channelName: string,
  result: GatherResult,
) {
  const { text, kind } = gatherResultText(result, deps.lookup.nameOf);
  toast(`«${channelName}»: ${text || "все уже здесь"}`, {
    kind,
    ...((result.offline ?? []).length > 0
      ? { duration: OFFLINE_RESULT_MS }
      : {}),
  });
}

/** True (after saying so) when none of these people can be reached. */
function noneReachable(deps: PeopleActionDeps, others: string[]): boolean {
  if (others.length === 0 || others.some(deps.lookup.reachable)) return false;
  toast(offlineNotCalledText(others, deps.lookup.nameOf), {
    kind: "info",
    duration: OFFLINE_TOAST_MS,
  });
  return true;
}

async function locked(deps: PeopleActionDeps, run: () => Promise<void>) {
  if (!deps.ws.detail || !deps.claim()) return;
  try {
    await run();
  } finally {
    deps.release();
  }
}

/** Gathers people into the user's party, making it when there is none. */
export function gather(deps: PeopleActionDeps, ids: string[]): Promise<void> {
  const detail = deps.ws.detail;
  const others = ids.filter((id) => id !== deps.meId);
  if (!detail) return Promise.resolve();
  return locked(deps, async () => {
    if (noneReachable(deps, others)) return;
    try {
      const result = await deps.api.gatherParty(detail.community.id, others);
      const channel = result.channel;
      if (channel) {
        deps.ws.addChannel(channel);
        if (deps.voiceChannelId !== channel.id) deps.join(channel);
      }
      deps.clear();
      resultToast(deps, channel?.name ?? "пати", result);
    } catch (error) {
      toast(failureText(error, "Не получилось собрать пати"), {
        kind: "error",
      });
    }
  });
}

/** Makes the user's party and takes the user there. */
export function createParty(deps: PeopleActionDeps): Promise<void> {
  const detail = deps.ws.detail;
  if (!detail) return Promise.resolve();
  return locked(deps, async () => {
    try {
      const channel = await deps.api.createParty(detail.community.id);
      deps.ws.addChannel(channel);
      if (deps.voiceChannelId !== channel.id) deps.join(channel);
      toast(
        "Пати создано. Зовите своих: ссылка на канал в меню по правому клику",
        { kind: "success", duration: PARTY_TOAST_MS },
      );
    } catch (error) {
      toast(failureText(error, "Не получилось создать пати"), {
        kind: "error",
      });
    }
  });
}

interface PlannedMove {
  id: string;
  name: string;
  from: string;
}

/** The people the user will move at once, shown there before the service answers. */
export function plannedMoves(
  deps: Pick<PeopleActionDeps, "ws" | "perms" | "myMember">,
  target: Channel,
  others: string[],
): PlannedMove[] {
  const detail = deps.ws.detail;
  if (
    !detail ||
    target.kind !== "voice" ||
    target.command ||
    !hasPermission(deps.perms, "move_members")
  )
    return [];
  return others.flatMap((id) => {
    const from = detail.channels.find(
      (c) =>
        c.kind === "voice" &&
        !c.command &&
        (c.voice ?? []).some(
          (o) => o.user_id === id && o.connecting === undefined,
        ),
    );
    const member = detail.members?.find((m) => m.user.id === id);
    if (!from || from.id === target.id || !member) return [];
    if (!outranks(detail, deps.myMember, member)) return [];
    const name = from.voice.find((o) => o.user_id === id)?.name ?? "";
    return [{ id, name, from: from.id }];
  });
}

/** People dropped on a voice channel: the user goes there, the others are moved or called. */
export async function dropOnChannel(
  deps: PeopleActionDeps,
  channel: Channel,
  ids: string[],
): Promise<void> {
  const others = ids.filter((id) => id !== deps.meId);
  if (ids.includes(deps.meId) && deps.voiceChannelId !== channel.id)
    deps.join(channel);
  if (others.length === 0 || noneReachable(deps, others)) return;
  const moves = plannedMoves(deps, channel, others);
  for (const move of moves)
    deps.ws.applyVoice("voice.connecting", {
      channel_id: channel.id,
      user_id: move.id,
      name: move.name,
      moved: true,
    });
  const undo = (move: PlannedMove) =>
    deps.ws.applyVoice("voice.joined", {
      channel_id: move.from,
      user_id: move.id,
      name: move.name,
    });
  try {
    const result = await deps.api.gatherToChannel(channel.id, others);
    const moved = new Set(result.moved.map(String));
    for (const move of moves) if (!moved.has(move.id)) undo(move);
    deps.clear();
    resultToast(deps, channel.name, result);
  } catch (error) {
    moves.forEach(undo);
    toast(failureText(error, "Не получилось перенести"), { kind: "error" });
  }
}
