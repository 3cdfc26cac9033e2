import type { CommunityDetail } from "../../core/records/communities";
import type { Poll, PollOption } from "../../core/records/events";
import { hourMinuteText, WEEKDAY_SHORT } from "../model";
import { newEventDraft } from "../editor/draft";
import { eventVoiceChannels } from "../editor/editorContext";
import { pollEventName } from "./pollMath";

/** The editor's opening for an event at a time poll's option; those who can are enrolled. */
export function assignFromPoll(
  d: CommunityDetail,
  poll: Poll,
  option: PollOption,
) {
  const at = new Date(option.at!);
  const draft = newEventDraft(
    "other",
    eventVoiceChannels(d).map((c) => c.id),
    new Date(),
    poll.channel_id,
  );
  const fromPoll = option.count - (poll.mine.includes(option.id) ? 1 : 0);
  return {
    kind: "editor" as const,
    editing: null,
    title: "Назначить по опросу",
    fromPoll,
    note: `${fromPoll} ${fromPoll === 1 ? "ответивший" : "ответивших"} «Могу» сразу будут в «Иду», им придёт «Записали на ${WEEKDAY_SHORT[at.getDay()]}, ${hourMinuteText(at)}», отказаться можно`,
    draft: {
      ...draft,
      name: pollEventName(poll.question),
      starts_at: at.toISOString(),
      invite: { all: false, roles: [], users: [] },
      from_poll: poll.id,
      from_option: option.id,
    },
  };
}
