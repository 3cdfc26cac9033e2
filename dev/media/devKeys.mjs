// The development key pair shared by the development service and media servers. A setting,
// not a secret: both read PELK_MEDIA_KEY / PELK_MEDIA_SECRET first.
export const DEV_MEDIA_KEY = "pelk-dev-media";
export const DEV_MEDIA_SECRET = "pelk-dev-media-secret-for-local-rooms-only";
