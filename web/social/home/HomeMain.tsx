import type { MessageLink } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me, UserSummary } from "../../core/records/users";
import { dmTypingKey } from "../../chat/typingState";
import type { Social } from "../socialTypes";
import { DmView } from "./DmView";
import { FriendsPage } from "./FriendsPage";
import type { HomeView } from "./homeView";

interface HomeMainProps {
  api: ApiClient;
  me: Me;
  social: Social;
  view: HomeView;
  typingIn: (place: string) => readonly string[];
  knownHandle: (handle: string) => boolean;
  onLink: (link: MessageLink, author: UserSummary) => void;
  openDm: (userId: string) => void;
  block: (userId: string) => void;
  unblock: (userId: string) => void;
  complain: (user: UserSummary) => void;
  onAuthor?: (userId: string, rect: DOMRect) => void;
  onMention?: (handle: string, rect: DOMRect) => void;
}

/** The main area of the home side: the friends page or a direct chat. */
export function HomeMain({
  api,
  me,
  social,
  view,
  typingIn,
  knownHandle,
  onLink,
  openDm,
  block,
  unblock,
  complain,
  onAuthor,
  onMention,
}: HomeMainProps) {
  switch (view.kind) {
    case "friends":
      return (
        <FriendsPage
          api={api}
          me={me}
          social={social}
          onMessage={openDm}
          onBlock={block}
        />
      );
    case "dm":
      return (
        <DmView
          api={api}
          me={me}
          social={social}
          chatId={view.chatId}
          knownHandle={knownHandle}
          typing={typingIn(dmTypingKey(view.chatId))}
          onLink={onLink}
          onBlock={block}
          onUnblock={unblock}
          onComplain={complain}
          onAuthor={onAuthor}
          onMention={onMention}
        />
      );
    default:
      return null;
  }
}
