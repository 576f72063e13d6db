CREATE OR REPLACE  FUNCTION da_dateadd (vd TIMESTAMP(3), vk INT) RETURNS VARCHAR(400) AS $$
  DECLARE v_sep CHAR(1) = '|';
BEGIN
  RETURN TO_CHAR (INTERVAL '1 year' + vd, 'YYYY-MM-DD HH24:MI:SS') || v_sep
    || TO_CHAR (vk * INTERVAL '3 month' + vd, 'YYYY-MM-DD HH24:MI:SS') || v_sep
    || TO_CHAR (INTERVAL '1 month' + vd, 'YYYY-MM-DD HH24:MI:SS') || v_sep
    || TO_CHAR (INTERVAL '1 week' + vd, 'YYYY-MM-DD HH24:MI:SS') || v_sep
    || TO_CHAR ((vk - 3) * INTERVAL '1 day' + vd, 'YYYY-MM-DD HH24:MI:SS') || v_sep
    || TO_CHAR ((1 + vk) * INTERVAL '1 hour' + vd, 'YYYY-MM-DD HH24:MI:SS') || v_sep
    || TO_CHAR (INTERVAL '5 minute' + vd, 'YYYY-MM-DD HH24:MI:SS') || v_sep
    || TO_CHAR (INTERVAL '30 second' + vd, 'YYYY-MM-DD HH24:MI:SS');
END;
$$ LANGUAGE plpgsql;
 
