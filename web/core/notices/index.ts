export { NoticeBar, type Notice } from "./NoticeBar";
export { useAutoHandleNotice } from "./useAutoHandleNotice";
export {
  NOTICE_LATER_KEY,
  isNoticePostponed,
  postponeNotice,
} from "./noticeLater";
