import { useState } from "react";
import { Dialog } from "../../kit";
import type { VoiceEngine } from "../engine/voiceEngineTypes";
import { MicCheck } from "../micTest/MicCheck";
import type { MicCheckAnalysis } from "../micTest/micTestTypes";
import { DevicePicker } from "./DevicePicker";
import { ModePicker } from "./ModePicker";
import { PttRow } from "./PttRow";
import "./voiceSettings.css";

interface MicSetupDialogProps {
  voice: VoiceEngine;
  onClose: () => void;
}

const INTRO =
  "Пару секунд помолчите, потом скажите несколько фраз, и услышите себя так, как услышат друзья. Если что-то не так, подскажем и поправим.";

function Step({
  num,
  title,
  children,
}: {
  num: string;
  title: string;
  children: React.ReactNode;
}) {
  return (
    <section className="settings-section mic-setup-step" aria-label={title}>
      <h3 className="settings-title">
        <span className="mic-setup-num">{num}</span> {title}
      </h3>
      {children}
    </section>
  );
}

/** The first-run microphone setup: device, how it opens, and a test. */
export function MicSetupDialog({ voice, onClose }: MicSetupDialogProps) {
  const [tested, setTested] = useState<MicCheckAnalysis | null>(null);
  const worked = tested !== null && !tested.dead && tested.speechDb !== null;
  return (
    <Dialog
      title="Настроим микрофон"
      size="l"
      onClose={onClose}
      actions={
        <button
          type="button"
          className={worked ? "button button-primary" : "button"}
          onClick={onClose}
        >
          {tested ? "Готово" : "Пропустить"}
        </button>
      }
    >
      <p className="dialog-text">
        Полминуты, и вас будет хорошо слышно. Всё это потом можно поменять в
        «Настройки → Голос».
      </p>
      <div className="voice-settings">
        <Step num="1" title="Микрофон">
          <DevicePicker voice={voice} />
        </Step>
        <Step num="2" title="Как он включается">
          <ModePicker voice={voice} />
          {voice.state.inputMode === "ptt" && <PttRow voice={voice} />}
        </Step>
        <Step num="3" title="Проверка">
          <MicCheck voice={voice} intro={INTRO} onDone={setTested} />
        </Step>
      </div>
    </Dialog>
  );
}
