CREATE OR REPLACE PROCEDURE re_format ( vn INT, vk INT, vsev INT) AS $$
  DECLARE v_fmt VARCHAR(100);
BEGIN
  v_fmt := 'Order %d failed';
  IF vk = 1 THEN RAISE EXCEPTION '%', FORMAT('Progress: %s%%', COALESCE(vn::TEXT, '(null)'));
  END IF;
  IF vk = 2 THEN RAISE EXCEPTION '%', raiserror_format('Code %x / %X / %o', vn::TEXT, 255::TEXT, 8::TEXT);
  END IF;
  IF vk = 3 THEN RAISE EXCEPTION '%', raiserror_format(v_fmt, vn::TEXT);
  END IF;
  IF vk = 4 THEN RAISE EXCEPTION '%', FORMAT('[%5s] [%-4s] [%s]', COALESCE(vn::TEXT, '(null)'), 'ab', LEFT('xyz', 2));
  END IF;
  IF vk = 5 THEN RAISE EXCEPTION '%', raiserror_format('[%05d] [%+d]', vn::TEXT, vn::TEXT);
  END IF;
  IF vk = 6 THEN RAISE EXCEPTION '% has %', 'Ann', '(null)';
  END IF;
  IF vk = 7 THEN IF vsev > 10 THEN RAISE EXCEPTION 'Severity %', vsev USING DETAIL = 'T-SQL error 50000, severity ' || vsev || ', state 1'; ELSE RAISE NOTICE 'Severity %', vsev; END IF;
  END IF;
  INSERT INTO re_fmt_seen (msg) VALUES ('done');
END;
$$ LANGUAGE plpgsql;
