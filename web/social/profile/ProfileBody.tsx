import { Spinner } from "../../kit";
import { ProfileActions } from "./ProfileActions";
import { ProfileCard } from "./ProfileCard";
import type { ProfileCardData } from "./profileCardData";
import type { ProfileSource } from "./profileTypes";

interface ProfileBodyProps {
  source: ProfileSource;
  data: ProfileCardData | null;
  error: string | null;
  /** Closes the card before a call item runs, so the voice view is not covered. */
  onClose: () => void;
}

/** The loaded card with its actions, or the wait or failure in its place. */
export function ProfileBody({
  source,
  data,
  error,
  onClose,
}: ProfileBodyProps) {
  if (!data)
    return (
      <div className="profile-card-state">
        {error ?? <Spinner label="Загружаем профиль" />}
      </div>
    );
  const closing = source.callItems(data.user.id).map((item) =>
    item.type === undefined
      ? {
          ...item,
          onSelect: () => {
            onClose();
            item.onSelect();
          },
        }
      : item,
  );
  const call = data.call && {
    ...data.call,
    onCall: () => {
      onClose();
      data.call!.onCall();
    },
  };
  return (
    <ProfileCard
      data={{ ...data, call }}
      footer={
        <ProfileActions
          api={source.api}
          data={data}
          volume={source.volume}
          callItems={closing}
          social={source.social}
          onEditProfile={source.onEditProfile}
        />
      }
    />
  );
}
