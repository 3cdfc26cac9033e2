import { announceEvent, noticeTo } from "./eventRecords.mjs";
import { announceAnswers, setAnswer } from "./eventSeats.mjs";
import { fail } from "./http.mjs";
import { announcePoll, pollsOf } from "./pollRecords.mjs";
import { uuid } from "./validate.mjs";

// An event assigned from a time poll: its author picks an option, and whoever said "Могу" to
// it is enrolled as going and told so.

export const fromPollRules = {
  from_poll: uuid({ optional: true, label: "Опрос" }),
  from_option: uuid({ optional: true, label: "Вариант опроса" }),
};

/** The poll and option a new event is made from, checked before anything is stored. */
export function pollLink(state, community, user, body) {
  if (body.from_poll === undefined && body.from_option === undefined)
    return null;
  const poll = pollsOf(state).get(body.from_poll ?? "");
  const channel = poll && state.channels.get(poll.channel_id);
  if (!poll || channel?.community_id !== community.id)
    throw fail(404, "Опрос не найден");
  const option = poll.options.find((o) => o.id === body.from_option);
  if (!option) throw fail(404, "Такого варианта нет");
  if (poll.kind !== "time")
    throw fail(422, "Назначить можно по опросу о времени");
  if (poll.author_id !== user.id)
    throw fail(403, "Назначить может автор опроса");
  if (poll.event_id !== null) throw fail(409, "По опросу уже назначили");
  return { poll, option };
}

export function enrolFromPoll(ctx, event, { poll, option }) {
  const enrolled = [...option.yes].filter((id) => id !== event.created_by);
  for (const id of enrolled) setAnswer(ctx.state, event, id, "yes");
  poll.event_id = event.id;
  announcePoll(ctx, poll);
  if (enrolled.length === 0) return;
  announceAnswers(ctx, event);
  announceEvent(ctx, event);
  noticeTo(ctx, enrolled, "event.enrolled", event);
}
