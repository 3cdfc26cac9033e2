import { Icon } from "../../kit";
import type { SideVoice } from "../side/useSideVoice";
import "./bar.css";

type StripSide = Pick<
  SideVoice,
  | "commandChannel"
  | "commandState"
  | "commandCanSpeak"
  | "stopCommand"
  | "whispers"
  | "talking"
  | "keyHint"
>;

/** Whether the strip has anything to show. */
export const sideStripShown = (side: StripSide) =>
  side.commandChannel !== null || side.whispers.length > 0;

/** The command channel listened to beside one's own, and the whispers coming in. */
export function SideStrip({ side }: { side: StripSide }) {
  if (!sideStripShown(side)) return null;
  const command = side.commandChannel;
  const talking = side.talking === "command";
  const key = side.keyHint("command");
  return (
    <section className="side-strip" aria-label="Командирский канал и шёпот">
      {side.whispers.map((w) => (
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
      {command && (
        <div
          className={
            talking ? "side-row is-command is-talking" : "side-row is-command"
          }
        >
          <Icon name="command" size={14} />
          <span className="side-row-text">
            {talking && "Говорите в "}
            <strong>{command.name}</strong>
            {side.commandState === "connecting" && " · подключаемся…"}
          </span>
          <span
            className="side-key"
            data-tip={
              key
                ? "Зажмите, чтобы говорить в командирский"
                : "Назначьте клавишу в настройках → Клавиши"
            }
          >
            {!side.commandCanSpeak ? "только слушать" : (key ?? "нет клавиши")}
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
    </section>
  );
}
