export {
  updatePresence,
  withPendingPresence,
  type SetMe,
} from "./updatePresence";
