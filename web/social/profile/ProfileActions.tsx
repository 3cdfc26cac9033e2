import { useEffect, useState } from "react";
import {
  Icon,
  MenuButton,
  SYSTEM_USER_ID,
  VolumeRow,
  toast,
  type MenuItem,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import { copyToClipboard } from "../../core/results";
import { copyProfileLink } from "./profileLink";
import { failureToast } from "../home/failureToast";
import { friendshipOf } from "../friendshipOf";
import type { ProfileCardData } from "./profileCardData";
import { profileMenuItems } from "./profileMenu";
import type { CardSocial, CardVolume } from "./profileTypes";

interface ProfileActionsProps {
  api: ApiClient;
  data: ProfileCardData;
  volume?: CardVolume;
  callItems: MenuItem[];
  social?: CardSocial;
  onEditProfile?: () => void;
}

function PersonVolume({
  data,
  volume,
  blocked,
}: {
  data: ProfileCardData;
  volume: CardVolume;
  blocked: boolean;
}) {
  const id = data.user.id;
  const [level, setLevel] = useState(() => volume.get(id) ?? 1);
  // A block silences the person; the row shows what the store holds now.
  useEffect(() => setLevel(volume.get(id) ?? 1), [volume, id, blocked]);
  return (
    <div className="card-volume">
      <h3 className="card-label">Громкость для себя</h3>
      <VolumeRow
        userId={id}
        name={data.user.display_name}
        volume={level}
        onChange={(next) => {
          setLevel(next);
          volume.set(id, next);
        }}
      />
    </div>
  );
}

/** The card's footer: volume, write and friend buttons, and the "Ещё" menu. */
export function ProfileActions({
  api,
  data,
  volume,
  callItems,
  social,
  onEditProfile,
}: ProfileActionsProps) {
  const [busy, setBusy] = useState(false);
  const { user, relation, self } = data;
  const friendship = friendshipOf(
    user.id,
    social?.friends ?? null,
    relation.friendship,
  );
  const blocked =
    social?.blocked?.some((u) => u.id === user.id) ?? relation.blocked;
  const person = !self && !user.is_guest && social !== undefined;

  const friendAction = (run: () => Promise<void>, success: string) => {
    setBusy(true);
    run()
      .then(
        () => toast(success, { kind: "success" }),
        (error: unknown) => failureToast(error, "Не получилось"),
      )
      .finally(() => setBusy(false));
  };

  const menu = profileMenuItems({
    handle: user.handle,
    self,
    friendship,
    blocked,
    callItems,
    social: social !== undefined,
    canComplain:
      social?.complain !== undefined &&
      user.id !== SYSTEM_USER_ID &&
      user.is_system !== true &&
      !user.is_guest,
    copyHandle: () => void copyToClipboard(`@${user.handle}`, "Ник скопирован"),
    copyLink: () => void copyProfileLink(api.base, user.handle ?? ""),
    removeFriend: () =>
      social &&
      social
        .removeFriend(user.id)
        .catch((error: unknown) => failureToast(error, "Не получилось")),
    block: () => social?.block(user.id),
    unblock: () => social?.unblock(user.id),
    complain: () => social?.complain?.(user),
  });

  return (
    <>
      {!self && volume && (
        <PersonVolume data={data} volume={volume} blocked={blocked} />
      )}
      <div className="card-actions">
        {self && onEditProfile && (
          <button type="button" className="button" onClick={onEditProfile}>
            <Icon name="pencil" size={16} />
            Изменить профиль
          </button>
        )}
        {person && social && (
          <>
            {relation.can_dm && !blocked ? (
              <button
                type="button"
                className="button button-primary"
                onClick={() => social.message(user.id)}
              >
                <Icon name="message" size={16} />
                Написать
              </button>
            ) : (
              <span className="hint card-dm-hint">
                {blocked
                  ? "Заблокирован"
                  : (relation.dm_problem ?? "Личка закрыта")}
              </span>
            )}
            {friendship === "friends" ? (
              <span className="card-friends" data-tip="Вы друзья">
                <Icon name="check" size={16} />В друзьях
              </span>
            ) : friendship === "incoming" ? (
              <button
                type="button"
                className="button"
                disabled={busy}
                onClick={() =>
                  friendAction(
                    () => social.acceptFriend(user.id),
                    `Вы с ${user.display_name} теперь друзья`,
                  )
                }
              >
                <Icon name="userPlus" size={16} />
                Принять заявку
              </button>
            ) : friendship === "outgoing" ? (
              <span className="card-friends">Заявка отправлена</span>
            ) : (
              relation.can_friend &&
              !blocked && (
                <button
                  type="button"
                  className="button button-ghost"
                  disabled={busy}
                  onClick={() =>
                    friendAction(
                      () => social.addFriend(user.id),
                      "Заявка отправлена",
                    )
                  }
                >
                  <Icon name="userPlus" size={16} />
                  Добавить в друзья
                </button>
              )
            )}
          </>
        )}
        {menu.length > 0 && <MenuButton items={menu} label="Ещё" />}
      </div>
    </>
  );
}
