import { useId, type FormEvent, type ReactNode } from "react";
import { Dialog } from "../kit";

interface ChannelDialogFrameProps {
  title: string;
  submitLabel?: string;
  formClassName?: string;
  ready: boolean;
  onSubmit: () => void;
  onClose: () => void;
  children: ReactNode;
}

/** A small channel dialog: one form with "Отмена" and its submit button. */
export function ChannelDialogFrame({
  title,
  submitLabel = "Сохранить",
  formClassName,
  ready,
  onSubmit,
  onClose,
  children,
}: ChannelDialogFrameProps) {
  const formId = useId();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSubmit();
  };
  return (
    <Dialog
      title={title}
      onClose={onClose}
      size="s"
      actions={
        <>
          <button type="button" className="button" onClick={onClose}>
            Отмена
          </button>
          <button
            type="submit"
            form={formId}
            className="button button-primary"
            disabled={!ready}
          >
            {submitLabel}
          </button>
        </>
      }
    >
      <form
        id={formId}
        className={
          formClassName ? `dialog-body ${formClassName}` : "dialog-body"
        }
        onSubmit={submit}
      >
        {children}
      </form>
    </Dialog>
  );
}
