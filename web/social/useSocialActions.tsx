import { useState, type ReactNode } from "react";
import { linkAction, toast, trustedHosts, type MessageLink } from "../kit";
import type { ComplaintRequest } from "../core/records/social";
import type { Me, UserSummary } from "../core/records/users";
import { failureToast } from "./home/failureToast";
import { ComplaintDialog } from "./safety/ComplaintDialog";
import { LinkDialog, type LinkDialogStep } from "./safety/LinkDialog";
import {
  openInside,
  openOutside,
  trustVisitedHost,
} from "./safety/openMessageLink";
import type { Social } from "./socialTypes";

/** How loud a person is for the user: a block silences them. */
export interface PersonVolume {
  setParticipantVolume(identity: string, volume: number): void;
  volumeFor(identity: string): number;
}

interface SocialActionsOptions {
  me: Pick<Me, "id" | "is_guest">;
  social: Social;
  voice: PersonVolume;
  /** Shows a direct chat in the home area. */
  onShowChat: (chatId: string) => void;
}

interface LinkPrompt {
  link: MessageLink;
  author: UserSummary;
  step: LinkDialogStep;
  fromFriend: boolean;
}

export interface SocialHostActions {
  onLink: (link: MessageLink, author: UserSummary) => void;
  openDm: (userId: string) => void;
  block: (userId: string) => void;
  unblock: (userId: string) => void;
  complain: (user: UserSummary, url?: string | null) => void;
  /** The link-safety and complaint dialogs while one is open. */
  dialogs: ReactNode;
}

/** What the workspace does with people and their links: chats, blocks, complaints. */
export function useSocialActions({
  me,
  social,
  voice,
  onShowChat,
}: SocialActionsOptions): SocialHostActions {
  const [prompt, setPrompt] = useState<LinkPrompt | null>(null);
  const [complaint, setComplaint] = useState<{
    user: UserSummary;
    url: string | null;
  } | null>(null);

  const trusted = (author: UserSummary) =>
    author.id === me.id ||
    author.is_system === true ||
    social.isFriend(author.id);

  const onLink = (link: MessageLink, author: UserSummary) => {
    const fromFriend = trusted(author);
    const step = linkAction(link, fromFriend, trustedHosts());
    if (step === "app") openInside(link.url);
    else if (step === "open") openOutside(link.url);
    else setPrompt({ link, author, step, fromFriend });
  };

  const complain = (user: UserSummary, url: string | null = null) => {
    setPrompt(null);
    setComplaint({ user, url });
  };

  const silence = (userId: string) => voice.setParticipantVolume(userId, 0);

  const block = (userId: string) => {
    social.block(userId).then(() => {
      silence(userId);
      toast(
        "Заблокирован: не пишет вам, не зовёт в друзья, его голос для вас заглушён",
        { kind: "success", duration: 5000 },
      );
    }, failureToast);
  };

  const unblock = (userId: string) => {
    social.unblock(userId).then(() => {
      // Only the silence the block made is lifted; a volume set by hand stays.
      if (voice.volumeFor(userId) === 0) voice.setParticipantVolume(userId, 1);
    }, failureToast);
  };

  const openDm = (userId: string) => {
    social.openChat(userId).then(
      (chat) => onShowChat(chat.id),
      (error: unknown) =>
        failureToast(error, "Не получилось открыть переписку"),
    );
  };

  const submitComplaint = async (user: UserSummary, body: ComplaintRequest) => {
    try {
      await social.complain(user.id, body);
    } catch (error) {
      failureToast(error, "Жалоба не отправилась");
      throw error;
    }
    if (body.block) silence(user.id);
    toast(
      body.block
        ? "Жалоба отправлена, человек заблокирован"
        : "Жалоба отправлена. Спасибо, модераторы посмотрят",
      { kind: "success", duration: 5000 },
    );
  };

  const dialogs = (
    <>
      {prompt && (
        <LinkDialog
          {...prompt}
          onClose={() => setPrompt(null)}
          onOpen={(remember) => {
            if (remember && prompt.step === "ask")
              trustVisitedHost(prompt.link.url);
            setPrompt(null);
            openOutside(prompt.link.url);
          }}
          onComplain={
            prompt.fromFriend || me.is_guest
              ? undefined
              : () => complain(prompt.author, prompt.link.url)
          }
        />
      )}
      {complaint && (
        <ComplaintDialog
          user={complaint.user}
          url={complaint.url}
          blocked={
            social.blocked?.some((u) => u.id === complaint.user.id) ?? false
          }
          onClose={() => setComplaint(null)}
          onSubmit={(body) => submitComplaint(complaint.user, body)}
        />
      )}
    </>
  );

  return { onLink, openDm, block, unblock, complain, dialogs };
}
