import { useState } from "react";
import {
  Checkbox,
  Dialog,
  Icon,
  diffStrings,
  rememberableHost,
  type LinkStep,
  type MessageLink,
} from "../../kit";
import type { UserSummary } from "../../core/records/users";
import { LinkAddress } from "./LinkAddress";
import "./safety.css";
import { STEAM_PASSWORD_DOMAINS } from "./steamDomains";

export type LinkDialogStep = Exclude<LinkStep, "open" | "app">;

export interface LinkDialogProps {
  link: MessageLink;
  step: LinkDialogStep;
  author: UserSummary;
  fromFriend: boolean;
  onClose: () => void;
  onOpen: (remember: boolean) => void;
  /** Absent where a complaint makes no sense (a friend, oneself, the system, a guest). */
  onComplain?: () => void;
}

/** The step taken when a pressed link is not simply opened. */
export function LinkDialog(props: LinkDialogProps) {
  switch (props.step) {
    case "blocked":
      return <BlockedLink {...props} />;
    case "lookalike":
      return <LookalikeLink {...props} />;
    default:
      return <LeavingLink {...props} />;
  }
}

function ComplainButton({
  onComplain,
  label,
}: {
  onComplain: () => void;
  label: string;
}) {
  return (
    <button
      type="button"
      className="button button-with-icon"
      onClick={onComplain}
    >
      <Icon name="flag" size={16} />
      {label}
    </button>
  );
}

function BlockedLink({
  link,
  author,
  fromFriend,
  onClose,
  onComplain,
}: LinkDialogProps) {
  return (
    <Dialog
      title="Эту ссылку мы не откроем"
      onClose={onClose}
      size="l"
      actions={
        <>
          {onComplain && (
            <button
              type="button"
              className="button button-danger-fill"
              onClick={onComplain}
            >
              Пожаловаться и заблокировать
            </button>
          )}
          <button type="button" className="button" autoFocus onClick={onClose}>
            Закрыть
          </button>
        </>
      }
    >
      <div className="link-dialog is-bad">
        <span className="link-dialog-icon">
          <Icon name="ban" size={28} />
        </span>
        <p>
          Адрес <b>{link.host}</b> есть в списке фишинговых сайтов: там крадут
          аккаунты Steam и скины.
        </p>
        <LinkAddress link={link} />
        {fromFriend && (
          <p className="hint link-hacked">
            {`Похоже, аккаунт ${author.display_name} взломали: такие ссылки рассылают сами, без ведома хозяина. Предупредите его другим способом: в игре или голосом.`}
          </p>
        )}
      </div>
    </Dialog>
  );
}

function LookalikeLink({ link, onClose, onOpen, onComplain }: LinkDialogProps) {
  const like = link.like ?? "";
  const { head, odd, tail } = diffStrings(link.host, like);
  return (
    <Dialog
      title={`Похоже на ${like}, но это другой сайт`}
      onClose={onClose}
      size="l"
      actions={
        <>
          {onComplain && (
            <ComplainButton onComplain={onComplain} label="Пожаловаться" />
          )}
          <button
            type="button"
            className="button button-primary"
            autoFocus
            onClick={onClose}
          >
            Не открывать
          </button>
        </>
      }
    >
      <div className="link-dialog is-bad">
        <span className="link-dialog-icon">
          <Icon name="warning" size={28} />
        </span>
        <dl className="link-compare">
          <dt>Настоящий</dt>
          <dd>{like}</dd>
          <dt>Эта ссылка</dt>
          <dd>
            {head}
            <mark>{odd}</mark>
            {tail}
          </dd>
        </dl>
        <p>
          Подделки отличаются одной буквой: так крадут аккаунты и скины. Войти
          на настоящий сайт надёжнее, набрав адрес самому.
        </p>
        <LinkAddress link={link} />
        <button
          type="button"
          className="link-button link-risk"
          onClick={() => onOpen(false)}
        >
          Я понимаю риск, открыть
        </button>
      </div>
    </Dialog>
  );
}

function LeavingLink({
  link,
  step,
  author,
  fromFriend,
  onClose,
  onOpen,
  onComplain,
}: LinkDialogProps) {
  const [remember, setRemember] = useState(false);
  const warn = step === "warn";
  // Offered only where the choice will be kept and honoured next time.
  const rememberable = rememberableHost(link.url);
  const known = link.verdict === "known";
  const stranger = fromFriend
    ? ""
    : ` · ${author.display_name} не в ваших друзьях`;
  return (
    <Dialog
      title="Вы уходите из pelk"
      onClose={onClose}
      size="l"
      actions={
        <>
          {warn && onComplain && (
            <ComplainButton onComplain={onComplain} label="Пожаловаться" />
          )}
          <button
            type="button"
            className="button"
            autoFocus={warn}
            onClick={onClose}
          >
            Не открывать
          </button>
          <button
            type="button"
            className="button button-primary button-with-icon"
            autoFocus={!warn}
            // Trust is only ever offered, never taken, for a site the service vouches for.
            onClick={() => onOpen(!warn && rememberable !== null && remember)}
          >
            <Icon name="external" size={16} />
            Открыть
          </button>
        </>
      }
    >
      <div className="link-dialog">
        <p className="link-domain">{link.host}</p>
        <LinkAddress link={link} />
        <p className={known ? "link-known is-known" : "link-known"}>
          {known ? "Известный сайт" : "Этот сайт нам не знаком"}
          {stranger}
        </p>
        {warn ? (
          <ul className="link-tips">
            <li>
              pelk не раздаёт скины и никогда не просит войти через Steam.
            </li>
            <li>
              {`Пароль от Steam вводите только на ${STEAM_PASSWORD_DOMAINS.join(" и ")}, и проверьте адрес в строке браузера.`}
            </li>
          </ul>
        ) : (
          rememberable !== null && (
            <Checkbox checked={remember} onChange={setRemember}>
              {`Больше не спрашивать для ${rememberable}`}
            </Checkbox>
          )
        )}
      </div>
    </Dialog>
  );
}
