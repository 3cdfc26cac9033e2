// Friends, blocks and direct chats: the service's rows and the records the client reads.

import { mentionsIn } from "./mentions.mjs";
import { dmRefusal } from "./policies.mjs";
import { areFriends, blocked, pairKey } from "./relations.mjs";
import { fail } from "./http.mjs";
import { messageView, presenceOf, userSummary } from "./views.mjs";

export function emptySocial() {
  return {
    /** "<a> <b>" with the ids sorted: friends. */
    friends: new Set(),
    /** "<from> <to>": a friend request waiting for an answer. */
    requests: new Set(),
    /** user id -> ids that user blocked */
    blocks: new Map(),
    /** chat id -> {id, users: [opener, other], pending: bool, messages: [], read: Map} */
    chats: new Map(),
  };
}

export function knownUser(state, id) {
  const user = state.users.get(id);
  if (!user) throw fail(404, "Пользователь не найден");
  return user;
}

/** The names of the communities both are in, as the other's cards show them. */
export function mutualCommunities(state, a, b) {
  return state
    .communitiesOf(a)
    .filter((c) => c.members.has(b))
    .map((c) => c.name);
}

function mutualFriends(state, a, b) {
  let count = 0;
  for (const id of state.users.keys())
    if (
      id !== a &&
      id !== b &&
      areFriends(state, a, id) &&
      areFriends(state, b, id)
    )
      count += 1;
  return count;
}

function entryView(state, viewerId, userId) {
  const { online, ...presence } = presenceOf(state, userId);
  return {
    user: userSummary(state.users.get(userId)),
    mutual_communities: mutualCommunities(state, viewerId, userId),
    ...presence,
  };
}

export function friendsView(state, userId) {
  const { friends, requests } = state.social;
  const list = { friends: [], incoming: [], outgoing: [] };
  for (const other of state.users.keys()) {
    if (other === userId) continue;
    if (friends.has(pairKey(userId, other)))
      list.friends.push(entryView(state, userId, other));
    else if (requests.has(`${other} ${userId}`))
      list.incoming.push(entryView(state, userId, other));
    else if (requests.has(`${userId} ${other}`))
      list.outgoing.push(entryView(state, userId, other));
  }
  return list;
}

export const blocksView = (state, userId) =>
  [...(state.social.blocks.get(userId) ?? [])].map((id) =>
    userSummary(state.users.get(id)),
  );

export const otherOf = (chat, userId) =>
  chat.users[0] === userId ? chat.users[1] : chat.users[0];

export function chatOf(state, userId, chatId) {
  const chat = state.social.chats.get(chatId);
  if (!chat || !chat.users.includes(userId))
    throw fail(404, "Переписка не найдена");
  return chat;
}

export function chatBetween(state, a, b) {
  for (const chat of state.social.chats.values())
    if (chat.users.includes(a) && chat.users.includes(b)) return chat;
  return null;
}

export function dmMessageView(state, chat, message) {
  return {
    ...messageView(state, message),
    ...mentionsIn(state, chat.users, message.body, false),
  };
}

/** Why the user may not write in the chat now, or null. */
export function writeProblem(state, chat, userId) {
  const other = otherOf(chat, userId);
  // A stranger's first messages wait for an answer; replying is accepting first.
  if (chat.pending && chat.users[1] === userId)
    return "Ответить можно, когда примете запрос";
  if (blocked(state, userId, other)) return "Вы заблокировали этого человека";
  if (blocked(state, other, userId))
    return "Этот человек ограничил вам сообщения";
  // The other's privacy holds for every message, so narrowing who may write or ending a
  // friendship closes chats opened before.
  return dmRefusal(state, state.users.get(userId), state.users.get(other));
}

export function unreadOf(chat, userId) {
  const mark = chat.read.get(userId);
  return chat.messages.filter(
    (m) => m.author_id !== userId && (mark === undefined || m.id > mark),
  ).length;
}

export function chatView(state, chat, userId) {
  const other = otherOf(chat, userId);
  const last = chat.messages.at(-1) ?? null;
  const problem = writeProblem(state, chat, userId);
  const { online, ...presence } = presenceOf(state, other);
  return {
    id: chat.id,
    user: userSummary(state.users.get(other)),
    last_message: last && dmMessageView(state, chat, last),
    last_message_at: last?.created_at ?? chat.created_at,
    unread: unreadOf(chat, userId),
    request: chat.pending
      ? chat.users[0] === userId
        ? "outgoing"
        : "incoming"
      : null,
    user_created_at: state.users.get(other).created_at ?? chat.created_at,
    mutual_communities: mutualCommunities(state, userId, other),
    mutual_friends: mutualFriends(state, userId, other),
    can_write: problem === null,
    write_problem: problem,
    ...presence,
  };
}

export function chatsView(state, userId) {
  return [...state.social.chats.values()]
    .filter((chat) => chat.users.includes(userId))
    .map((chat) => chatView(state, chat, userId))
    .sort((a, b) => b.last_message_at.localeCompare(a.last_message_at));
}
