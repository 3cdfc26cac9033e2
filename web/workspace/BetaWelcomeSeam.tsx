import { Dialog } from "../kit";

// The full welcome (what the beta is, how reports work) has its own home; this short one
// greets the tester and marks the welcome as seen when it closes.
export function BetaWelcomeSeam({ onClose }: { onClose: () => void }) {
  return (
    <Dialog
      title="Добро пожаловать в бету"
      onClose={onClose}
      size="s"
      actions={
        <button
          type="button"
          className="button button-primary"
          onClick={onClose}
        >
          Понятно
        </button>
      }
    >
      <p className="dialog-text">
        Вы видите новое раньше других. Спасибо, что помогаете.
      </p>
    </Dialog>
  );
}
