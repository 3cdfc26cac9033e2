import { channelFor } from "../channelAccess.mjs";
import { announceMessage } from "../events.mjs";
import { fail } from "../http.mjs";
import { timeId } from "../ids.mjs";
import {
  announcePoll,
  isClosed,
  markVote,
  pollsOf,
  pollView,
  withPoll,
} from "../pollRecords.mjs";
import { serviceNow } from "../readyChecks.mjs";
import { bool, oneOf } from "../rules.mjs";
import { text, uuid } from "../validate.mjs";
import { messageView } from "../views.mjs";

// Polls in text channels: made by those who may write there, answered by those who read it,
// closed by their author. The service holds every count.

const MAX_OPTIONS = 10;
const MIN_OPTIONS = 2;
const DEADLINES = [60, 1440, 4320];

/** @returns {import("../validate.mjs").Rule} */
const list = (label, item) => ({
  label,
  check: (v) =>
    Array.isArray(v) && v.length <= MAX_OPTIONS && v.every(item)
      ? null
      : `список до ${MAX_OPTIONS} вариантов`,
});

const isOptionText = (v) =>
  typeof v === "string" && v.trim().length > 0 && [...v.trim()].length <= 80;
const isTime = (v) =>
  typeof v === "string" && v.length <= 40 && !Number.isNaN(Date.parse(v));

/** The poll of a request's path, for someone who reads its channel. */
function pollFor(state, user, pollId) {
  const poll = pollsOf(state).get(pollId);
  if (!poll) throw fail(404, "Опрос не найден");
  channelFor(state, user, poll.channel_id, "read_messages");
  return poll;
}

function optionsOf(state, body) {
  if (body.kind === "plain")
    return body.options.map((t) => ({ text: t.trim(), at: null }));
  const now = serviceNow(state);
  if (body.times.some((t) => Date.parse(t) <= now))
    throw fail(422, "Одно из времён уже прошло");
  return body.times.map((t) => ({
    text: "",
    at: new Date(Date.parse(t)).toISOString(),
  }));
}

/** @type {import("../router.mjs").Route[]} */
export const pollRoutes = [
  {
    method: "POST",
    path: "/api/channels/:channelId/polls",
    body: {
      question: text({ max: 120, label: "Вопрос" }),
      kind: { ...oneOf(["plain", "time"]), label: "Вид опроса" },
      options: list("Варианты", isOptionText),
      times: list("Варианты времени", isTime),
      multi: { ...bool(), label: "Несколько ответов" },
      anonymous: { ...bool(), label: "Анонимно" },
      closes_in_min: { ...oneOf(DEADLINES, { nullable: true }), label: "Срок" },
    },
    handle(ctx) {
      const { state, user, params, body } = ctx;
      const { channel } = channelFor(
        state,
        user,
        params.channelId,
        "read_messages",
        "send_messages",
      );
      if (channel.kind !== "text") throw fail(409, "Это голосовой канал");
      const options = optionsOf(state, body);
      if (options.length < MIN_OPTIONS)
        throw fail(422, "Нужно хотя бы два варианта");
      const poll = {
        id: timeId(),
        channel_id: channel.id,
        event_id: null,
        kind: body.kind,
        question: body.question.trim(),
        options: options.map((o) => ({
          id: timeId(),
          ...o,
          yes: new Set(),
          no: new Set(),
        })),
        // A time poll asks for every option; several answers belong to plain polls only.
        multi: body.kind === "plain" && body.multi,
        anonymous: body.kind === "plain" && body.anonymous,
        closed: false,
        closes_at:
          body.closes_in_min === null
            ? null
            : new Date(
                serviceNow(state) + body.closes_in_min * 60_000,
              ).toISOString(),
        author_id: user.id,
      };
      pollsOf(state).set(poll.id, poll);
      const message = {
        id: timeId(),
        channel_id: channel.id,
        community_id: channel.community_id,
        author_id: user.id,
        body: poll.question,
        created_at: new Date().toISOString(),
        poll_id: poll.id,
      };
      if (!state.messages.has(channel.id)) state.messages.set(channel.id, []);
      state.messages.get(channel.id).push(message);
      const view = messageView(state, message);
      announceMessage(ctx, channel, withPoll(state, view, null));
      return withPoll(state, view, user.id);
    },
  },
  {
    method: "GET",
    path: "/api/polls/:pollId",
    handle: ({ state, user, params }) =>
      pollView(state, pollFor(state, user, params.pollId), user.id),
  },
  {
    method: "POST",
    path: "/api/polls/:pollId/vote",
    body: {
      option_id: uuid({ label: "Вариант" }),
      yes: { ...bool(), nullable: true, label: "Голос" },
    },
    handle(ctx) {
      const { state, user, params, body } = ctx;
      const poll = pollFor(state, user, params.pollId);
      const option = poll.options.find((o) => o.id === body.option_id);
      if (!option) throw fail(404, "Такого варианта нет");
      if (isClosed(state, poll)) throw fail(409, "Опрос закрыт");
      const before = JSON.stringify(pollView(state, poll, user.id));
      markVote(poll, option, user.id, body.yes);
      const after = pollView(state, poll, user.id);
      if (JSON.stringify(after) !== before) announcePoll(ctx, poll);
      return after;
    },
  },
  {
    method: "POST",
    path: "/api/polls/:pollId/close",
    handle(ctx) {
      const { state, user, params } = ctx;
      const poll = pollFor(state, user, params.pollId);
      if (poll.author_id !== user.id)
        throw fail(403, "Закрыть опрос может его автор");
      if (!isClosed(state, poll)) {
        poll.closed = true;
        announcePoll(ctx, poll);
      }
      return pollView(state, poll, user.id);
    },
  },
];
