import { Icon, InfoTip } from "../../kit";
import { copyProfileLink, profileLink } from "../profile/profileLink";
import type { Me } from "../../core/records/users";
import { handleLocked, nextHandleChangeText } from "./handleDates";
import type { HandleCheck } from "./useHandleCheck";

const HANDLE_TIP =
  "Латиница, цифры, «_» и «.», от 2 до 32 знаков. Один на весь pelk. Менять можно не чаще раза в 7 дней, старый ник 14 дней никому не отдаём.";

const CHECK_TEXT = {
  checking: "Проверяем…",
  ok: "Свободен",
} as const;

function checkText(check: HandleCheck): string | null {
  if (check.state === "bad") return check.reason;
  return check.state === "idle" ? null : CHECK_TEXT[check.state];
}

export function HandleField({
  base,
  me,
  value,
  onChange,
  check,
}: {
  /** The service's address, which profile links are made of. */
  base: string;
  me: Me;
  value: string;
  onChange: (handle: string) => void;
  check: HandleCheck;
}) {
  const locked = handleLocked(me.handle_next_change_at);
  const shown = checkText(check);
  return (
    <label className="field">
      <span className="field-label">
        Ник для поиска и друзей
        <InfoTip
          text={
            me.handle_auto
              ? `${HANDLE_TIP} Этот ник выдали сами, первый раз его можно сменить сразу.`
              : HANDLE_TIP
          }
        />
      </span>
      <span className="handle-input">
        <span aria-hidden="true">@</span>
        <input
          className="input mono"
          maxLength={33}
          readOnly={locked}
          value={value}
          onChange={(event) => onChange(event.target.value.replace(/\s/g, ""))}
        />
        {shown && (
          <span className={`handle-check is-${check.state}`}>{shown}</span>
        )}
      </span>
      {locked && (
        <span className="hint">
          {nextHandleChangeText(me.handle_next_change_at!)}
        </span>
      )}
      {me.handle && <ProfileLinkRow base={base} handle={me.handle} />}
    </label>
  );
}

/** The profile's web address, shown short, with a button that copies it whole. */
function ProfileLinkRow({ base, handle }: { base: string; handle: string }) {
  const link = profileLink(base, handle);
  return (
    <span className="profile-link-row">
      <span className="hint profile-link">
        {link.replace(/^https?:\/\//, "")}
      </span>
      <button
        type="button"
        className="icon-button icon-button-ghost"
        aria-label="Скопировать ссылку на профиль"
        data-tip="Скопировать ссылку"
        onClick={() => void copyProfileLink(base, handle)}
      >
        <Icon name="copy" size={16} />
      </button>
    </span>
  );
}
