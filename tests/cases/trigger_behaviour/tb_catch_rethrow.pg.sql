CREATE OR REPLACE FUNCTION tb_catch_rethrow_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM inserted WHERE balance < 0)
  THEN
    /* the error raised next undoes the statement that fired the trigger: ROLLBACK; */
    RAISE EXCEPTION 'negative balance';
    RETURN NULL;
  END IF;
  BEGIN
    IF EXISTS (SELECT 1 FROM inserted WHERE quantity < 0) THEN
      RAISE EXCEPTION USING MESSAGE = 'Quantity cannot be negative', DETAIL = 'T-SQL error 50010, state 1', ERRCODE = 'P0001';
    END IF;
  EXCEPTION WHEN OTHERS THEN
    /* the error raised next undoes the statement that fired the trigger: ROLLBACK TRANSACTION; */
    RAISE;
  END;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER tb_catch_rethrow AFTER UPDATE 
ON tb_cr_stock 
REFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE tb_catch_rethrow_trigger_function();

