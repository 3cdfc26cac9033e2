export {
  copyToClipboard,
  gatherResultText,
  namesList,
  offlineNotCalledText,
} from "./resultTexts";
