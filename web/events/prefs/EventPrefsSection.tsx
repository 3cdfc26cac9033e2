import { Switch } from "../../kit";
import { setEventPrefs, useEventPrefs } from "./eventPrefs";

/** The events tab of the settings: when to join by itself and which reminders to show. */
export function EventPrefsSection() {
  const prefs = useEventPrefs();
  return (
    <>
      <section className="settings-section" aria-labelledby="event-prefs-start">
        <h3 id="event-prefs-start">К началу</h3>
        <Switch
          checked={prefs.autojoin}
          // Deciding either way answers the one-time offer.
          onChange={(autojoin) => setEventPrefs({ autojoin, offered: true })}
        >
          Заходить в голос самому
        </Switch>
        <p className="hint">
          Когда начинается сбор, pelk через 10 секунд заходит в канал
          мероприятия, если вы ответили «Иду». Если вы в другом канале, только
          спросит. В «Не беспокоить» только строка сверху.
        </p>
      </section>
      <section
        className="settings-section"
        aria-labelledby="event-prefs-reminders"
      >
        <h3 id="event-prefs-reminders">Напоминания</h3>
        <Switch
          checked={prefs.remindDay}
          onChange={(remindDay) => setEventPrefs({ remindDay })}
        >
          За сутки
        </Switch>
        <p className="hint">Если мероприятие назначили раньше, чем за сутки.</p>
        <Switch
          checked={prefs.remind30}
          onChange={(remind30) => setEventPrefs({ remind30 })}
        >
          За 30 минут
        </Switch>
        <p className="hint">На «Может быть» приходит только это.</p>
        <Switch
          checked={prefs.sound}
          onChange={(sound) => setEventPrefs({ sound })}
        >
          Со звуком
        </Switch>
      </section>
    </>
  );
}
