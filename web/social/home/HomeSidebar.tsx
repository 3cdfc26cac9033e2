import { CountBadge, Icon, Spinner } from "../../kit";
import type { Me } from "../../core/records/users";
import { dmTypingKey } from "../../chat/typingState";
import type { Social } from "../socialTypes";
import { DmEntry } from "./DmEntry";
import type { HomeView } from "./homeView";
import "./home.css";

interface HomeSidebarProps {
  me: Pick<Me, "id">;
  social: Social;
  view: HomeView;
  onView: (view: HomeView) => void;
  typingIn: (place: string) => readonly string[];
}

/** The personal side of the sidebar: friends and the direct chats. */
export function HomeSidebar({
  me,
  social,
  view,
  onView,
  typingIn,
}: HomeSidebarProps) {
  const friendsShown = view.kind === "friends";
  const eventsShown = view.kind === "events";
  const openId = view.kind === "dm" ? view.chatId : null;
  const chats = social.chats;
  const blockedIds = new Set((social.blocked ?? []).map((u) => u.id));
  const requests = (chats ?? []).filter((c) => c.request === "incoming");
  const ordinary = (chats ?? []).filter((c) => c.request !== "incoming");

  const entry = (chat: (typeof requests)[number]) => (
    <li key={chat.id}>
      <DmEntry
        chat={chat}
        meId={me.id}
        active={chat.id === openId}
        blocked={blockedIds.has(chat.user.id)}
        typing={typingIn(dmTypingKey(chat.id)).length > 0}
        onOpen={() => onView({ kind: "dm", chatId: chat.id })}
      />
    </li>
  );

  return (
    <nav className="home-nav" aria-label="Личные">
      <header className="sidebar-header">
        <h2 className="sidebar-title">Личные</h2>
      </header>
      <div className="sidebar-body home-nav-body">
        <button
          type="button"
          className={friendsShown ? "home-nav-item is-active" : "home-nav-item"}
          aria-current={friendsShown ? "page" : undefined}
          onClick={() => onView({ kind: "friends" })}
        >
          <Icon name="users" size={18} />
          <span className="home-nav-label">Друзья</span>
          <CountBadge
            count={social.friends?.incoming.length ?? 0}
            label="заявок"
          />
        </button>
        <button
          type="button"
          className={eventsShown ? "home-nav-item is-active" : "home-nav-item"}
          aria-current={eventsShown ? "page" : undefined}
          onClick={() => onView({ kind: "events" })}
        >
          <Icon name="calendar" size={18} />
          <span className="home-nav-label">Мероприятия</span>
        </button>
        <h3 className="map-title home-nav-title">Личные сообщения</h3>
        {chats === null ? (
          <p className="hint home-nav-loading" role="status">
            <Spinner />
            Загружаем переписки
          </p>
        ) : chats.length === 0 ? (
          <p className="hint home-nav-hint">
            Напишите другу: «Написать» в его карточке или в списке друзей.
          </p>
        ) : (
          <>
            <ul className="dm-list">{ordinary.map(entry)}</ul>
            {requests.length > 0 && (
              <section className="dm-requests" aria-label="Запросы">
                <h3 className="map-title home-nav-title">{`Запросы · ${requests.length}`}</h3>
                <p className="hint home-nav-hint">
                  От тех, кто не в ваших друзьях. Они не видят, прочитали ли вы.
                </p>
                <ul className="dm-list">{requests.map(entry)}</ul>
              </section>
            )}
          </>
        )}
      </div>
    </nav>
  );
}
