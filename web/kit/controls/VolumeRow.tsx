import { ToggleIcon } from "../motion/ToggleIcon";
import { cx } from "./classes";
import { Slider } from "./Slider";
import {
  forgetVolume,
  rememberVolume,
  takeRememberedVolume,
} from "./volumeMemory";

interface VolumeRowProps {
  userId: string;
  name: string;
  volume: number;
  onChange: (volume: number) => void;
  className?: string;
  inMenu?: boolean;
}

export function VolumeRow({
  userId,
  name,
  volume,
  onChange,
  className,
  inMenu,
}: VolumeRowProps) {
  const percent = Math.round(volume * 100);
  const muted = percent === 0;

  const toggle = () => {
    if (muted) {
      onChange(takeRememberedVolume(userId) ?? 1);
    } else {
      rememberVolume(userId, volume);
      onChange(0);
    }
  };

  const state = inMenu
    ? { role: "menuitemcheckbox", "aria-checked": muted }
    : { "aria-pressed": muted };

  return (
    <div className={cx("volume-row", className)}>
      <button
        type="button"
        className={cx("volume-mute", muted && "is-muted")}
        aria-label={`Заглушить ${name} для себя`}
        data-tip={muted ? "Вернуть звук" : "Заглушить для себя"}
        onClick={toggle}
        {...state}
      >
        <ToggleIcon off={muted} icon="volume" offIcon="volumeOff" size={16} />
      </button>
      <Slider
        className="volume-row-slider"
        value={percent}
        min={0}
        max={200}
        step={5}
        aria-label={`Громкость ${name} для себя`}
        valueText={`${percent}%`}
        onChange={(next) => {
          forgetVolume(userId);
          onChange(next / 100);
        }}
      />
      <span className="volume-row-value">{percent}%</span>
    </div>
  );
}
