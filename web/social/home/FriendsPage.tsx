import { useState } from "react";
import { Icon, MenuButton, Spinner, TabPanel, Tabs } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { FriendEntry } from "../../core/records/social";
import type { Me } from "../../core/records/users";
import type { Social } from "../socialTypes";
import "./home.css";
import { AddFriendDialog } from "./AddFriendDialog";
import { failureToast } from "./failureToast";
import { FriendRequests } from "./FriendRequests";
import { FriendRow } from "./FriendRow";
import { friendTabs, type FriendsTab } from "./friendTabs";

interface FriendsPageProps {
  api: ApiClient;
  me: Me;
  social: Social;
  onMessage: (userId: string) => void;
  onBlock: (userId: string) => void;
}

const TABS_ID = "friends";

export function FriendsPage({
  api,
  me,
  social,
  onMessage,
  onBlock,
}: FriendsPageProps) {
  const [tab, setTab] = useState<FriendsTab>("all");
  const [adding, setAdding] = useState(false);
  const friends = social.friends;

  const act = (call: Promise<void>) => void call.catch(failureToast);

  const friendRow = (entry: FriendEntry) => {
    const { id, display_name: name } = entry.user;
    return (
      <FriendRow key={id} entry={entry}>
        <button
          type="button"
          className="icon-button icon-button-ghost"
          aria-label={`Написать ${name}`}
          data-tip="Написать"
          onClick={() => onMessage(id)}
        >
          <Icon name="message" size={18} />
        </button>
        <MenuButton
          label={`Ещё: ${name}`}
          className="icon-button icon-button-ghost"
          items={[
            {
              label: "Убрать из друзей",
              icon: "userMinus",
              onSelect: () => act(social.removeFriend(id)),
            },
            {
              label: "Заблокировать",
              icon: "ban",
              danger: true,
              onSelect: () => onBlock(id),
            },
          ]}
        />
      </FriendRow>
    );
  };

  const friendsPanel = () => {
    if (!friends) return null;
    const shown =
      tab === "online"
        ? friends.friends.filter((f) => f.presence !== "offline")
        : friends.friends;
    if (shown.length === 0)
      return (
        <p className="hint friends-empty">
          {tab === "online"
            ? "Сейчас никого из друзей нет в сети."
            : "Пока никого. Позовите друга по нику или дайте ему свою ссылку на профиль."}
        </p>
      );
    return <ul className="friend-list">{shown.map(friendRow)}</ul>;
  };

  return (
    <section className="friends-page" aria-label="Друзья">
      <header className="chat-header main-head friends-header">
        <Icon name="users" size={18} />
        <h2 className="chat-header-name main-title">Друзья</h2>
        <Tabs
          idPrefix={TABS_ID}
          aria-label="Кого показать"
          tabs={friendTabs(friends)}
          value={tab}
          onChange={(id) => setTab(id as FriendsTab)}
        />
        <button
          type="button"
          className="button button-primary button-small button-with-icon friends-add"
          onClick={() => setAdding(true)}
        >
          <Icon name="userPlus" size={16} />
          Добавить в друзья
        </button>
      </header>
      <TabPanel idPrefix={TABS_ID} id={tab} className="friends-body">
        {friends === null ? (
          <p className="hint friends-empty" role="status">
            <Spinner />
            Загружаем друзей
          </p>
        ) : tab === "requests" ? (
          <FriendRequests friends={friends} social={social} />
        ) : (
          friendsPanel()
        )}
      </TabPanel>
      {adding && (
        <AddFriendDialog
          api={api}
          me={me}
          social={social}
          onClose={() => setAdding(false)}
        />
      )}
    </section>
  );
}
