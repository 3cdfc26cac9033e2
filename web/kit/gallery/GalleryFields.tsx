import { useState } from "react";
import { SearchField } from "../controls/SearchField";
import { Slider } from "../controls/Slider";
import { Section } from "./Section";

export function GalleryFields() {
  const [query, setQuery] = useState("пати на вечер");
  const [sensitivity, setSensitivity] = useState(62);
  return (
    <Section title="Поля">
      <div className="gallery-grid">
        <label className="field">
          <span className="field-label">Электронная почта</span>
          <input className="input" defaultValue="anna@example.ru" />
          <span className="hint">На неё придёт письмо для подтверждения</span>
        </label>
        <label className="field">
          <span className="field-label">Пароль</span>
          <input
            className="input"
            type="password"
            defaultValue="12345"
            aria-invalid="true"
          />
          <span className="error">Пароль должен быть не короче 8 символов</span>
        </label>
        <div className="field">
          <span className="field-label">Поиск</span>
          <SearchField
            value={query}
            onChange={setQuery}
            placeholder="Найти участника"
          />
        </div>
        <div className="field">
          <span className="field-label">Чувствительность</span>
          <div className="gallery-row gallery-row-tight">
            <Slider
              value={sensitivity}
              min={0}
              max={100}
              onChange={setSensitivity}
              aria-label="Чувствительность"
              valueText={`${sensitivity}%`}
            />
            <span className="gallery-value">{sensitivity}%</span>
          </div>
          <Slider
            value={5}
            min={5}
            max={5}
            onChange={() => {}}
            aria-label="Пустой ползунок"
            disabled
          />
        </div>
      </div>
    </Section>
  );
}
