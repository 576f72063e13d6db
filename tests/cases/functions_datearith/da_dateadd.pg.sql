CREATE OR REPLACE  FUNCTION da_dateadd (vd TIMESTAMP(3), vk INT) RETURNS VARCHAR(400) AS $$
  DECLARE v_sep CHAR(1) = '|';
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  RETURN TO_CHAR ((vd + INTERVAL '1 year'), 'YYYY-MM-DD HH24:MI:SS') || RPAD(v_sep, 1)
    || TO_CHAR ((vd + INTERVAL '3 month' * vk), 'YYYY-MM-DD HH24:MI:SS') || RPAD(v_sep, 1)
    || TO_CHAR ((vd + INTERVAL '1 month'), 'YYYY-MM-DD HH24:MI:SS') || RPAD(v_sep, 1)
    || TO_CHAR ((vd + INTERVAL '1 week'), 'YYYY-MM-DD HH24:MI:SS') || RPAD(v_sep, 1)
    || TO_CHAR ((vd + INTERVAL '1 day' * (vk - 3)), 'YYYY-MM-DD HH24:MI:SS') || RPAD(v_sep, 1)
    || TO_CHAR ((vd + INTERVAL '1 hour' * (1 + vk)), 'YYYY-MM-DD HH24:MI:SS') || RPAD(v_sep, 1)
    || TO_CHAR ((vd + INTERVAL '5 minute'), 'YYYY-MM-DD HH24:MI:SS') || RPAD(v_sep, 1)
    || TO_CHAR ((vd + INTERVAL '30 second'), 'YYYY-MM-DD HH24:MI:SS');
END;
$$ LANGUAGE plpgsql;
 
