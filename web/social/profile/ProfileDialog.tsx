import { Dialog } from "../../kit";
import { ProfileBody } from "./ProfileBody";
import type { ProfileSource } from "./profileTypes";
import { useProfile } from "./useProfile";

interface ProfileDialogProps extends ProfileSource {
  onClose: () => void;
}

/** A person's card as a small dialog, for a profile link opened from outside. */
export function ProfileDialog({ onClose, ...source }: ProfileDialogProps) {
  const { data, error } = useProfile(source);
  return (
    <Dialog
      size="s"
      title={data?.user.display_name ?? "Профиль"}
      onClose={onClose}
    >
      <ProfileBody
        source={source}
        data={data}
        error={error}
        onClose={onClose}
      />
    </Dialog>
  );
}
