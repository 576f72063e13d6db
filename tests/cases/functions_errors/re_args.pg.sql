CREATE OR REPLACE PROCEDURE re_args ( vid INT, vwho VARCHAR(20), vk INT) AS $$
  DECLARE v_msg VARCHAR(100);
BEGIN
  vwho := CAST(vwho AS VARCHAR(20));
  v_msg := 'Progress of ' || vwho;
  RAISE NOTICE '%', v_msg;
  RAISE NOTICE 'Step % of % (100%%)', vid, vwho;
  IF vk = 1 THEN
    RAISE EXCEPTION 'Order % of % failed', vid, vwho;
  END IF;
  IF vk = 2 THEN
    RAISE EXCEPTION '%', 50001;
  END IF;
  IF vk = 3 THEN
    RAISE EXCEPTION '%', FORMAT('Order %5s by %-10s: %s items', COALESCE((LEFT(vwho, 2))::TEXT, '(null)'), COALESCE(vwho::TEXT, '(null)'), COALESCE(vid::TEXT, '(null)'));
  END IF;
  IF vk = 4 THEN RAISE EXCEPTION '%', v_msg;
  END IF;
  IF vk = 5 THEN RAISE EXCEPTION '% has %', vwho, '(null)';
  END IF;
  INSERT INTO re_seen (msg) VALUES ('done');
END;
$$ LANGUAGE plpgsql;
