import "./whatsNew.css";
import { Dialog } from "../../kit";
import type { ReleaseNotesEntry } from "./releaseNotes";

interface WhatsNewDialogProps {
  notes: ReleaseNotesEntry[];
  onClose: () => void;
}

export function WhatsNewDialog({ notes, onClose }: WhatsNewDialogProps) {
  return (
    <Dialog
      title="Что нового"
      onClose={onClose}
      actions={
        <button
          type="button"
          className="button button-primary"
          autoFocus
          onClick={onClose}
        >
          Понятно
        </button>
      }
    >
      {/* Only the notes scroll: a user back after many versions starts at the newest,
          with the title above and the button below in view. */}
      <div className="whats-new-notes">
        {notes.map((entry) => (
          <section key={entry.version} aria-label={`Версия ${entry.version}`}>
            <h3>Версия {entry.version}</h3>
            <ul>
              {entry.items.map((item, i) => (
                <li key={i}>{item}</li>
              ))}
            </ul>
          </section>
        ))}
      </div>
    </Dialog>
  );
}
