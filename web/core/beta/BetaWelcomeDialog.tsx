import { Dialog, Icon } from "../../kit";
import "./betaWelcome.css";

interface BetaWelcomeDialogProps {
  onClose: () => void;
  onHowItWorks: () => void;
}

/** The one-time greeting of a closed-test account: what to expect and how to report. */
export function BetaWelcomeDialog({
  onClose,
  onHowItWorks,
}: BetaWelcomeDialogProps) {
  return (
    <Dialog
      title="Привет! Ты в закрытом тесте pelk"
      onClose={onClose}
      actions={
        <>
          <button type="button" className="button" onClick={onHowItWorks}>
            Как сообщить о проблеме
          </button>
          <button
            type="button"
            className="button button-primary"
            autoFocus
            onClick={onClose}
          >
            Понятно
          </button>
        </>
      }
    >
      <p className="dialog-text">
        Мы ещё многое доделываем, поэтому что-то может работать не так: пропасть
        звук, зависнуть окно, не прийти сообщение. Это нормально, ради этого
        тест и нужен.
      </p>
      <div className="beta-welcome-report">
        <Icon name="bug" size={20} />
        <p>
          <strong>Если что-то пошло не так, нажми «Сообщить о проблеме»</strong>
          : жук слева внизу, <kbd>Ctrl+Shift+B</kbd> или пункт в меню значка
          pelk у часов, он работает, даже если окно зависло. Опиши в двух
          словах, что случилось, и приложи диагностику: она сама соберёт всё,
          что нам нужно. Чем быстрее напишешь после сбоя, тем больше шансов, что
          мы его найдём.
        </p>
      </div>
      <p className="hint">Спасибо, что помогаешь сделать pelk лучше!</p>
    </Dialog>
  );
}
