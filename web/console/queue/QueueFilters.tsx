import { FEEDBACK_CATEGORIES } from "../../core/feedback/categories";
import { Checkbox } from "../../kit";
import type { QueueChoices } from "./useReportQueue";

interface QueueFiltersProps {
  choices: QueueChoices;
  choose: (change: Partial<QueueChoices>) => void;
}

export function QueueFilters({ choices, choose }: QueueFiltersProps) {
  return (
    <div className="queue-filters">
      <input
        className="input"
        type="search"
        aria-label="Поиск"
        placeholder="Поиск: текст, @ник, #номер"
        value={choices.q}
        onChange={(event) => choose({ q: event.target.value })}
      />
      <div className="queue-filters-row">
        <select
          className="input"
          aria-label="Категория"
          value={choices.category}
          onChange={(event) => choose({ category: event.target.value })}
        >
          <option value="">Все категории</option>
          {FEEDBACK_CATEGORIES.map((c) => (
            <option key={c.id} value={c.id}>
              {c.label}
            </option>
          ))}
        </select>
        <input
          className="input queue-version"
          aria-label="Версия"
          placeholder="Версия"
          value={choices.version}
          onChange={(event) => choose({ version: event.target.value })}
        />
      </div>
      <Checkbox checked={choices.hang} onChange={(hang) => choose({ hang })}>
        Только с зависанием окна
      </Checkbox>
    </div>
  );
}
