import type {
  Community,
  CommunityDetail,
} from "../../core/records/communities";
import type { Me } from "../../core/records/users";
import { mentionsUser } from "../../chat/mentions";
import { toastBody } from "./toastBody";

/** What the user sees when a mention arrives. */
export interface MentionScene {
  me: Pick<Me, "id" | "handle" | "status">;
  homeShown: boolean;
  chatOnScreen: boolean;
  openChannelId: string | null;
  visible: boolean;
  detail: Pick<CommunityDetail, "channels"> | null;
  communities: readonly Pick<Community, "id" | "name">[] | null;
}

/** The parts of a "message.created" event a mention toast needs. */
export interface MentionMessage {
  channelId: string;
  communityId: string | null;
  authorId: string;
  authorName: string;
  body: string;
  mentions: string[] | undefined;
  mentionEveryone: boolean;
}

const text = (value: unknown): string | null =>
  typeof value === "string" ? value : null;

/** The event's message, or null when the socket sent something else under that name. */
export function mentionMessageOf(
  data: Record<string, unknown>,
): MentionMessage | null {
  const author = data.author;
  if (typeof author !== "object" || author === null) return null;
  const { id, display_name } = author as Record<string, unknown>;
  const channelId = text(data.channel_id);
  const body = text(data.body);
  const authorId = text(id);
  if (channelId === null || body === null || authorId === null) return null;
  const mentions = Array.isArray(data.mentions)
    ? data.mentions.filter((m): m is string => typeof m === "string")
    : undefined;
  return {
    channelId,
    communityId: text(data.community_id),
    authorId,
    authorName: text(display_name) ?? "",
    body,
    mentions,
    mentionEveryone: data.mention_everyone === true,
  };
}

// The channel is named when its community is open; otherwise the community from the list.
// Both are found by id in their lists, so a name sent by the service never becomes a key.
function whereOf(message: MentionMessage, scene: MentionScene): string {
  const channel = scene.detail?.channels.find(
    (c) => c.id === message.channelId,
  );
  if (channel) return `#${channel.name}`;
  const community = scene.communities?.find(
    (c) => c.id === message.communityId,
  );
  return `«${community?.name ?? "сообществе"}»`;
}

/** The toast for a message that mentions the user, or null when it should stay quiet. */
export function mentionToastText(
  message: MentionMessage,
  scene: MentionScene,
): string | null {
  const { me } = scene;
  if (message.authorId === me.id || me.status === "dnd") return null;
  // Without a mention list the handles written in the body decide, as in the chat itself.
  const mentioned = mentionsUser(
    {
      body: message.body,
      mention_everyone: message.mentionEveryone,
      ...(message.mentions && { mentions: message.mentions }),
    } as Parameters<typeof mentionsUser>[0],
    { id: me.id, handle: me.handle },
  );
  if (!mentioned) return null;
  const seen =
    !scene.homeShown &&
    scene.chatOnScreen &&
    message.channelId === scene.openChannelId &&
    scene.visible;
  if (seen) return null;
  return `${message.authorName} упоминает вас в ${whereOf(message, scene)}: ${toastBody(message.body)}`;
}
