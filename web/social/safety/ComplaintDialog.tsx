import { useId, useState } from "react";
import { Checkbox, Dialog, DialogActions } from "../../kit";
import type { ComplaintRequest } from "../../core/records/social";
import type { UserSummary } from "../../core/records/users";
import {
  COMPLAINT_COMMENT_MAX,
  COMPLAINT_REASONS,
  type ComplaintReason,
} from "./complaintReasons";
import { capText } from "../../chat/codePoints";
import "./safety.css";

export interface ComplaintDialogProps {
  user: UserSummary;
  url: string | null;
  /** Already blocked: the dialog does not offer to block again. */
  blocked: boolean;
  onClose: () => void;
  /** Rejects when sending failed; the host has told the user why. */
  onSubmit: (body: ComplaintRequest) => Promise<unknown>;
}

export function ComplaintDialog({
  user,
  url,
  blocked,
  onClose,
  onSubmit,
}: ComplaintDialogProps) {
  const commentId = useId();
  const [reason, setReason] = useState<ComplaintReason>("scam");
  const [comment, setComment] = useState("");
  const [block, setBlock] = useState(true);
  const [sending, setSending] = useState(false);
  const name = user.display_name;

  const send = async () => {
    setSending(true);
    try {
      await onSubmit({
        reason,
        comment: comment.trim(),
        url,
        block: !blocked && block,
      });
    } catch {
      // The reason and the comment stay for another try.
      setSending(false);
      return;
    }
    onClose();
  };

  return (
    <Dialog
      title={`Пожаловаться на ${name}`}
      onClose={onClose}
      size="m"
      actions={
        <DialogActions
          label="Отправить жалобу"
          danger
          disabled={sending}
          onCancel={onClose}
          onConfirm={() => void send()}
        />
      }
    >
      <div className="dialog-body complaint-dialog">
        <fieldset className="field privacy-choice">
          <legend className="field-label">Что случилось</legend>
          {COMPLAINT_REASONS.map((option) => (
            <label key={option.id} className="privacy-option">
              <input
                type="radio"
                name="complaint-reason"
                value={option.id}
                checked={reason === option.id}
                onChange={() => setReason(option.id)}
              />
              {option.label}
            </label>
          ))}
        </fieldset>
        <label className="field-label" htmlFor={commentId}>
          Подробности, если хотите
        </label>
        <textarea
          id={commentId}
          className="input complaint-comment"
          rows={2}
          value={comment}
          onChange={(event) =>
            setComment(
              capText(comment, event.target.value, COMPLAINT_COMMENT_MAX),
            )
          }
        />
        {!blocked && (
          <Checkbox checked={block} onChange={setBlock}>
            Заодно заблокировать: не напишет, не позовёт в друзья, его голос для
            вас заглушён
          </Checkbox>
        )}
        <p className="hint complaint-note">
          {`Модераторы pelk увидят последние 50 сообщений вашей переписки. ${name} не узнает, кто пожаловался.`}
        </p>
      </div>
    </Dialog>
  );
}
