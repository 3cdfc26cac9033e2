import { toUsers } from "../events.mjs";
import { fail } from "../http.mjs";
import { timeId } from "../ids.mjs";
import { areFriends, eitherBlocked } from "../relations.mjs";
import {
  chatBetween,
  chatOf,
  chatView,
  chatsView,
  dmMessageView,
  knownUser,
  otherOf,
  writeProblem,
} from "../social.mjs";
import { dmRefusal } from "../policies.mjs";
import { messageBody } from "../rules.mjs";
import { uuid } from "../validate.mjs";

const PAGE = 50;

/** @type {import("../router.mjs").Route[]} */
export const dmRoutes = [
  {
    method: "GET",
    path: "/api/dms",
    handle: ({ state, user }) => chatsView(state, user.id),
  },
  {
    method: "POST",
    path: "/api/dms",
    body: { user_id: uuid() },
    handle(ctx) {
      const { state, user, body } = ctx;
      const target = knownUser(state, body.user_id);
      if (target.id === user.id) throw fail(409, "Это вы");
      if (user.is_guest || target.is_guest)
        throw fail(403, "Гости не пишут в личные сообщения");
      if (eitherBlocked(state, user.id, target.id))
        throw fail(403, "Этот человек не принимает сообщения");
      const refusal = dmRefusal(state, user, target);
      if (refusal) throw fail(403, refusal);
      const friends = areFriends(state, user.id, target.id);
      let chat = chatBetween(state, user.id, target.id);
      if (!chat) {
        chat = {
          id: timeId(),
          users: [user.id, target.id],
          // A first message to someone who is not a friend waits for their answer.
          pending: !friends,
          messages: [],
          read: new Map(),
          created_at: new Date().toISOString(),
        };
        state.social.chats.set(chat.id, chat);
        toUsers(ctx, [target.id], "dm.changed", {});
      }
      return chatView(state, chat, user.id);
    },
  },
  {
    method: "GET",
    path: "/api/dms/:chatId/messages",
    query: { before: uuid({ optional: true }) },
    handle({ state, user, params, query }) {
      const chat = chatOf(state, user.id, params.chatId);
      const older =
        query.before === undefined
          ? chat.messages
          : chat.messages.filter((m) => m.id < query.before);
      return older.slice(-PAGE).map((m) => dmMessageView(state, chat, m));
    },
  },
  {
    method: "POST",
    path: "/api/dms/:chatId/messages",
    body: { body: messageBody() },
    handle(ctx) {
      const { state, user, params, body } = ctx;
      const chat = chatOf(state, user.id, params.chatId);
      const problem = writeProblem(state, chat, user.id);
      if (problem) throw fail(403, problem);
      const message = {
        id: timeId(),
        channel_id: chat.id,
        author_id: user.id,
        body: body.body,
        created_at: new Date().toISOString(),
      };
      chat.messages.push(message);
      chat.read.set(user.id, message.id);
      const view = dmMessageView(state, chat, message);
      toUsers(ctx, chat.users, "dm.message", {
        chat_id: chat.id,
        message: view,
      });
      return view;
    },
  },
  {
    method: "POST",
    path: "/api/dms/:chatId/read",
    body: { message_id: uuid() },
    handle(ctx) {
      const { state, user, params, body } = ctx;
      const chat = chatOf(state, user.id, params.chatId);
      if (!chat.messages.some((m) => m.id === body.message_id))
        throw fail(404, "Сообщение не найдено");
      chat.read.set(user.id, body.message_id);
      toUsers(ctx, [user.id], "dm.read", { chat_id: chat.id });
    },
  },
  {
    method: "POST",
    path: "/api/dms/:chatId/typing",
    handle(ctx) {
      const { state, user, params } = ctx;
      const chat = chatOf(state, user.id, params.chatId);
      // Typing announces a message, so a block stops it like one.
      if (eitherBlocked(state, user.id, otherOf(chat, user.id)))
        throw fail(403, "Этот человек не принимает сообщения");
      toUsers(ctx, [otherOf(chat, user.id)], "dm.typing", {
        chat_id: chat.id,
        user_id: user.id,
        name: user.display_name,
      });
    },
  },
  {
    method: "POST",
    path: "/api/dms/:chatId/accept",
    handle(ctx) {
      const { state, user, params } = ctx;
      const chat = chatOf(state, user.id, params.chatId);
      if (chat.users[1] !== user.id || !chat.pending)
        throw fail(409, "Запроса нет");
      chat.pending = false;
      toUsers(ctx, [chat.users[0]], "dm.changed", {});
      return chatView(state, chat, user.id);
    },
  },
  {
    method: "POST",
    path: "/api/dms/:chatId/decline",
    handle(ctx) {
      const { state, user, params } = ctx;
      const chat = chatOf(state, user.id, params.chatId);
      if (chat.users[1] !== user.id || !chat.pending)
        throw fail(409, "Запроса нет");
      state.social.chats.delete(chat.id);
      toUsers(ctx, [chat.users[0]], "dm.changed", {});
    },
  },
];
