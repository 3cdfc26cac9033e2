import { BetaWelcomeDialog } from "../../core/beta/BetaWelcomeDialog";
import { markMicSetupDone } from "../../voice";
import { MicSetupDialog } from "../../voice/views";
import { initialDialog } from "../initialDialog";
import { useWorkspace } from "../workspaceContext";

/** The microphone setup of a first sign-in; the beta welcome may follow it. */
export function MicSetupHost() {
  const { voice, me, openDialog, closeDialog } = useWorkspace();
  return (
    <MicSetupDialog
      voice={voice}
      onClose={() => {
        markMicSetupDone();
        const next = initialDialog(me, true);
        if (next) openDialog({ name: next });
        else closeDialog();
      }}
    />
  );
}

/** The beta welcome; however it is left, the service learns it was seen. */
export function BetaWelcomeHost() {
  const { api, onMe, closeDialog, feedback } = useWorkspace();
  const markSeen = () => api.betaWelcomeSeen().then(onMe, () => {});
  return (
    <BetaWelcomeDialog
      onClose={() => {
        closeDialog();
        void markSeen();
      }}
      onHowItWorks={() => {
        void markSeen();
        feedback.openFeedback();
      }}
    />
  );
}

/** The problem report, made by its own hook so the triggers can open it from anywhere. */
export function FeedbackHost() {
  return useWorkspace().feedback.dialog;
}
