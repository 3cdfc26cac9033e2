import { useState } from "react";
import { ConfirmDialog } from "../controls/ConfirmDialog";
import { Dialog } from "../controls/Dialog";
import { SearchField } from "../controls/SearchField";
import { currentToasts, dismissToast, toast } from "../toasts/toastStore";
import { Section } from "./Section";

export type OpenDialog = "none" | "form" | "confirm" | "danger" | "stacked";

const CONFIRMS = [
  {
    when: "stacked",
    title: "Закрыть без сохранения?",
    confirmLabel: "Закрыть",
    text: "Изменения в канале пропадут.",
    danger: false,
  },
  {
    when: "confirm",
    title: "Перейти по ссылке?",
    confirmLabel: "Перейти",
    text: "Ссылка ведёт на внешний сайт steamcommunity.com.",
    danger: false,
  },
  {
    when: "danger",
    title: "Удалить канал «Вечерний рейд»?",
    confirmLabel: "Удалить",
    text: "Канал и все его сообщения исчезнут навсегда.",
    danger: true,
  },
] as const;

export function raiseSampleToasts() {
  toast("Ник скопирован", { kind: "success", duration: 0 });
  toast("Сервер не отвечает. Проверьте подключение и попробуйте ещё раз.", {
    kind: "error",
    title: "Не получилось",
    duration: 0,
  });
  toast("Анна приглашает вас в «Вечерний рейд»", {
    icon: "userPlus",
    duration: 0,
    action: {
      label: "Присоединиться",
      onClick: () => toast("Вы в канале", { kind: "success" }),
    },
    secondary: { label: "Не сейчас", onClick: () => {} },
  });
}

export function GalleryOverlays({ initial }: { initial: OpenDialog }) {
  const [open, setOpen] = useState<OpenDialog>(initial);
  const [name, setName] = useState("Вечерний рейд");
  const [find, setFind] = useState("");
  const close = () => setOpen("none");

  return (
    <Section title="Диалоги и уведомления">
      <div className="gallery-row">
        <button
          type="button"
          className="button"
          onClick={() => setOpen("form")}
        >
          Диалог
        </button>
        <button
          type="button"
          className="button"
          onClick={() => setOpen("confirm")}
        >
          Подтверждение
        </button>
        <button
          type="button"
          className="button button-danger"
          onClick={() => setOpen("danger")}
        >
          Опасное подтверждение
        </button>
        <button
          type="button"
          className="button"
          onClick={() => setOpen("stacked")}
        >
          Два диалога
        </button>
      </div>
      <div className="gallery-row">
        <button
          type="button"
          className="button button-with-icon"
          onClick={() => toast("Ник скопирован", { kind: "success" })}
        >
          Успех
        </button>
        <button
          type="button"
          className="button"
          onClick={() => toast("Нет соединения с сервером", { kind: "error" })}
        >
          Ошибка
        </button>
        <button type="button" className="button" onClick={raiseSampleToasts}>
          Три сразу
        </button>
        <button
          type="button"
          className="button button-quiet"
          onClick={() => currentToasts().forEach((t) => dismissToast(t.id))}
        >
          Убрать
        </button>
      </div>

      {(open === "form" || open === "stacked") && (
        <Dialog
          title="Новый голосовой канал"
          onClose={close}
          actions={
            <>
              <button type="button" className="button" onClick={close}>
                Отмена
              </button>
              <button
                type="button"
                className="button button-primary"
                onClick={close}
              >
                Создать
              </button>
            </>
          }
        >
          <label className="field">
            <span className="field-label">Название</span>
            <input
              className="input"
              value={name}
              onChange={(e) => setName(e.currentTarget.value)}
            />
          </label>
          <div className="field">
            <span className="field-label">Кто может войти</span>
            <SearchField
              value={find}
              onChange={setFind}
              placeholder="Найти роль"
            />
            <span className="hint">
              Escape сначала очищает поиск, потом закрывает окно
            </span>
          </div>
        </Dialog>
      )}
      {CONFIRMS.filter((c) => c.when === open).map((c) => (
        <ConfirmDialog
          key={c.when}
          title={c.title}
          confirmLabel={c.confirmLabel}
          danger={c.danger}
          onConfirm={close}
          onCancel={c.when === "stacked" ? () => setOpen("form") : close}
        >
          {c.text}
        </ConfirmDialog>
      ))}
    </Section>
  );
}
