CREATE OR REPLACE PROCEDURE re_formatmessage ( vid INT, vwho VARCHAR(20), vk INT, INOUT cur refcursor DEFAULT NULL)
AS $$
  DECLARE v_m VARCHAR(200);
BEGIN
  vwho := CAST(vwho AS VARCHAR(20));
  IF vk = 1
  THEN
    v_m := CAST(raiserror_format('Order %d not found for %s', vid::TEXT, vwho::TEXT) AS VARCHAR(200));
    OPEN cur FOR SELECT v_m AS m, raiserror_format('[%5d|%-4s|]', vid::TEXT, vwho::TEXT) AS padded;
  ELSE
    RAISE EXCEPTION '%', raiserror_format('Balance %d below %+d, offset %d', (-5)::TEXT, 0::TEXT, (-7)::TEXT);
  END IF;
  cur := pellador_cursor_if_open(cur);
END;
$$ LANGUAGE plpgsql;
