import { useRef, useState } from "react";
import { Icon, Menu, type AnchorRect, type MenuItem } from "../../kit";
import type {
  SideWhisperer,
  SignedInSideVoice,
} from "../../core/signedIn/features";
import "./bar.css";

type StripSide = Pick<
  SignedInSideVoice,
  | "commandState"
  | "commandCanSpeak"
  | "stopCommand"
  | "whisperTarget"
  | "keyHint"
>;

export interface SideStripProps {
  side: StripSide;
  /** The command channel listened to, named as the community knows it. */
  commandChannel: { id: string; name: string } | null;
  /** The whisper menu, when the strip carries the whisper control. */
  whisperItems: readonly MenuItem[] | null;
  /** Whisperers heard now, in the main room and in the command room. */
  incoming: readonly SideWhisperer[];
  talking: "command" | "whisper" | null;
}

const NO_KEY_TIP = "Назначьте клавишу в настройках → Клавиши";

/** Whether the strip has anything to show. */
export const sideStripShown = ({
  side,
  commandChannel,
  whisperItems,
  incoming,
  talking,
}: SideStripProps) =>
  commandChannel !== null ||
  incoming.length > 0 ||
  whisperRowShown(side, whisperItems, talking);

const whisperRowShown = (
  side: StripSide,
  items: SideStripProps["whisperItems"],
  talking: SideStripProps["talking"],
) => items !== null && (side.whisperTarget !== null || talking === "whisper");

/** The command channel listened to beside one's own, whispers coming in and whom one whispers to. */
export function SideStrip(props: SideStripProps) {
  const { side, commandChannel, whisperItems, incoming, talking } = props;
  const [menuAt, setMenuAt] = useState<AnchorRect | null>(null);
  // The row toggles the menu itself; a press on it is no outside click.
  const row = useRef<HTMLButtonElement>(null);
  if (!sideStripShown(props)) return null;
  const commandKey = side.keyHint("command");
  const whisperKey = side.keyHint("whisper");
  return (
    <section className="side-strip" aria-label="Командирский канал и шёпот">
      {incoming.map((w) => (
        <div
          key={w.identity}
          role="status"
          className={
            w.speaking
              ? "side-row is-incoming is-speaking"
              : "side-row is-incoming"
          }
        >
          <Icon name="whisper" size={14} />
          <span>
            <strong>{w.name}</strong> шепчет вам
          </span>
        </div>
      ))}
      {commandChannel && (
        <div
          className={
            talking === "command"
              ? "side-row is-command is-talking"
              : "side-row is-command"
          }
        >
          <Icon name="command" size={14} />
          <span className="side-row-text">
            {talking === "command" && "Говорите в "}
            <strong>{commandChannel.name}</strong>
            {side.commandState === "connecting" && " · подключаемся…"}
          </span>
          <span
            className="side-key"
            data-tip={
              commandKey ? "Зажмите, чтобы говорить в командирский" : NO_KEY_TIP
            }
          >
            {!side.commandCanSpeak
              ? "только слушать"
              : (commandKey ?? "нет клавиши")}
          </span>
          <button
            type="button"
            className="icon-button"
            aria-label="Перестать слушать командирский"
            data-tip="Перестать слушать"
            onClick={() => void side.stopCommand()}
          >
            <Icon name="close" size={14} />
          </button>
        </div>
      )}
      {whisperItems && whisperRowShown(side, whisperItems, talking) && (
        <button
          ref={row}
          type="button"
          className={
            talking === "whisper"
              ? "side-row is-whisper is-talking"
              : "side-row is-whisper"
          }
          aria-expanded={menuAt !== null}
          onClick={(event) => {
            const rect = event.currentTarget.getBoundingClientRect();
            setMenuAt((open) => (open ? null : rect));
          }}
        >
          <Icon name="whisper" size={14} />
          <span className="side-row-text">
            {talking === "whisper" ? "Шепчете: " : "Шёпот: "}
            <strong>{side.whisperTarget?.name ?? "—"}</strong>
          </span>
          <span
            className="side-key"
            data-tip={whisperKey ? "Зажмите, чтобы шептать" : NO_KEY_TIP}
          >
            {whisperKey ?? "нет клавиши"}
          </span>
        </button>
      )}
      {whisperItems && menuAt && (
        <Menu
          anchor={menuAt}
          items={whisperItems}
          label="Кому шептать"
          ignore={[row]}
          onClose={() => setMenuAt(null)}
        />
      )}
    </section>
  );
}
