CREATE OR REPLACE PROCEDURE cur_rollback() AS $$
BEGIN
  /* ROLLBACK TRANSACTION; */ RAISE EXCEPTION 'not converted: ROLLBACK at line 3, which PL/pgSQL cannot limit to its transaction''s work';
  /* ROLLBACK TRAN t1 */ RAISE EXCEPTION 'not converted: ROLLBACK at line 4, which PL/pgSQL cannot limit to its transaction''s work';
  /* ROLLBACK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 5, which PL/pgSQL cannot limit to its transaction''s work';
  /* ROLLBACK WORK */ RAISE EXCEPTION 'not converted: ROLLBACK at line 6, which PL/pgSQL cannot limit to its transaction''s work';
END;
$$ LANGUAGE plpgsql;
