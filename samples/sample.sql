-- A small application: a table, a procedure, a function and a trigger.
CREATE TABLE dbo.Orders (
    OrderID    int IDENTITY(1,1) PRIMARY KEY,
    CustomerID nchar(5) NOT NULL,
    OrderDate  datetime NOT NULL DEFAULT GETDATE(),
    Total      money NOT NULL DEFAULT 0
)
GO

CREATE PROCEDURE dbo.AddOrder
    @CustomerID nchar(5),
    @Total money,
    @OrderID int OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    INSERT INTO dbo.Orders (CustomerID, Total) VALUES (@CustomerID, @Total);
    SET @OrderID = SCOPE_IDENTITY();
END
GO

CREATE FUNCTION dbo.CustomerTotal (@CustomerID nchar(5))
RETURNS money
AS
BEGIN
    DECLARE @Sum money;
    SELECT @Sum = SUM(Total) FROM dbo.Orders WHERE CustomerID = @CustomerID;
    RETURN ISNULL(@Sum, 0);
END
GO

CREATE TRIGGER dbo.OrdersNoNegative ON dbo.Orders
AFTER INSERT, UPDATE
AS
BEGIN
    IF EXISTS (SELECT 1 FROM inserted WHERE Total < 0)
    BEGIN
        RAISERROR('Order total cannot be negative', 16, 1);
        ROLLBACK TRANSACTION;
    END
END
GO
