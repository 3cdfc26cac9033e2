import { useState } from "react";
import { Checkbox } from "../controls/Checkbox";
import { InfoTip } from "../controls/InfoTip";
import { Switch } from "../controls/Switch";
import { Section } from "./Section";

export function GalleryChecks() {
  const [echo, setEcho] = useState(true);
  const [gate, setGate] = useState(false);
  const [overlay, setOverlay] = useState(true);
  const [autostart, setAutostart] = useState(false);
  return (
    <Section title="Флажки и переключатели">
      <div className="gallery-grid">
        <div className="gallery-stack">
          <Checkbox checked={echo} onChange={setEcho}>
            Эхоподавление
          </Checkbox>
          <Checkbox checked={gate} onChange={setGate}>
            Шумовой порог{" "}
            <InfoTip text="Отсекает звук тише выбранного уровня" />
          </Checkbox>
          <Checkbox checked disabled onChange={() => {}}>
            Недоступный флажок
          </Checkbox>
        </div>
        <div className="gallery-stack">
          <Switch checked={overlay} onChange={setOverlay}>
            Оверлей в играх
          </Switch>
          <Switch checked={autostart} onChange={setAutostart}>
            Запускать вместе с системой
          </Switch>
          <Switch checked={false} disabled onChange={() => {}}>
            Недоступный переключатель
          </Switch>
        </div>
      </div>
    </Section>
  );
}
