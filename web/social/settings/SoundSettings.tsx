import { useState } from "react";
import { Icon, Slider, Switch } from "../../kit";
import { playSound } from "../../voice/sounds/playSound";
import type { SoundCue } from "../../voice/sounds/soundCues";
import {
  loadSoundPrefs,
  saveSoundPrefs,
  type SoundPrefs,
} from "../../voice/sounds/soundPrefs";
import {
  PREVIEW_STEP_MS,
  SOUND_PREVIEW_GROUPS,
  SOUND_SWITCHES,
} from "./soundGroups";

// A preview plays even a group the user switched off: that is how one decides to switch it on.
function preview(cues: readonly SoundCue[]): void {
  cues.forEach((cue, index) =>
    window.setTimeout(() => playSound(cue, true), index * PREVIEW_STEP_MS),
  );
}

/** Which cues sound and how loud; every change is stored and heard at once. */
export function SoundSettings() {
  const [prefs, setPrefs] = useState<SoundPrefs>(loadSoundPrefs);
  const change = (patch: Partial<SoundPrefs>) => {
    const next = { ...prefs, ...patch };
    saveSoundPrefs(next);
    setPrefs(next);
  };
  const percent = Math.round(prefs.volume * 100);
  return (
    <div className="settings-stack">
      <section className="settings-section">
        {SOUND_SWITCHES.map(({ key, label }) => (
          <Switch
            key={key}
            checked={prefs[key]}
            onChange={(on) => change({ [key]: on })}
          >
            {label}
          </Switch>
        ))}
      </section>
      <section className="settings-section">
        <span className="settings-row-label">Громкость звуков: {percent}%</span>
        <Slider
          value={percent}
          min={0}
          max={100}
          onChange={(value) => change({ volume: value / 100 })}
          aria-label="Громкость звуков"
          valueText={`${percent}%`}
        />
        <div className="settings-previews">
          {SOUND_PREVIEW_GROUPS.map((group) => (
            <button
              key={group.label}
              type="button"
              className="button button-with-icon"
              disabled={percent === 0}
              onClick={() => preview(group.cues)}
            >
              <Icon name="volume" size={16} />
              Прослушать: {group.label.toLowerCase()}
            </button>
          ))}
        </div>
      </section>
    </div>
  );
}
